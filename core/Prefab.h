#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// A template of pooled objects. The engine cannot clone objects, so a template is a named
// function that builds one fresh object (with its components and children) under the given
// parent. Templates are long-lived values (statics next to the code that owns the kind); the
// pool keys its lists by the template's address.
struct Prefab {
    std::string name;
    std::function<engine::GameObject*(engine::Transform* parent)> build;
    // board cells: their copies stay alive through ObjectPool::Restore_All
    bool keepOnRestoreAll = false;
};
