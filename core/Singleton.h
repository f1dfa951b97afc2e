#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

// Base of a scene component type T that has one shared instance: Instance finds the active
// T of the loaded scenes, or makes an object named after T with a T on it. The instance is
// not registered when it is created; the cache forgets it when it is destroyed.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (s_Instance) return s_Instance;
        Cache(engine::GameObject::FindObjectOfType<T>());
        if (s_Instance) return s_Instance;
        if (auto* go = engine::GameObject::Create(TypeName())) Cache(go->AddComponent<T>());
        return s_Instance;
    }

    // the class name without namespaces, as the created object is named
    static std::string TypeName() {
        int status = 0;
        char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string n = (status == 0 && d) ? d : typeid(T).name();
        std::free(d);
        auto colons = n.rfind("::");
        return colons == std::string::npos ? n : n.substr(colons + 2);
    }

    ~Singleton() override {
        if (s_Self == this) {
            s_Instance = nullptr;
            s_Self = nullptr;
        }
    }

private:
    static void Cache(T* t) {
        s_Instance = t;
        s_Self = t;
    }
    static inline T* s_Instance = nullptr;
    static inline Singleton* s_Self = nullptr;  // the same object, compared while it is torn down
};
