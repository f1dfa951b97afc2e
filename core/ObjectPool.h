#pragma once
#include <map>
#include <unordered_map>
#include <vector>

#include "core/Prefab.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

// Pooled objects: cells, pieces, panels, effects and transient labels are taken from here and
// handed back, never destroyed during play.
//
// Templates are Prefabs (core/Prefab.h): named factory functions, since the engine has no
// object cloning. objectPools maps each template to the copies built from it; a pooled copy is
// inactive (its own flag) and lives under the pool's object. Handing a copy back, or taking a
// pooled copy again, cancels the timed return (BaseRestore) still pending from its last use.
class ObjectPool : public engine::Behaviour {
public:
    static inline ObjectPool* Instance = nullptr;

    std::map<const Prefab*, std::vector<engine::GameObject*>> objectPools;
    std::vector<engine::GameObject*>* tempPool = nullptr;

    // false for no template or one that already has a pool
    bool CreatePool(const Prefab* prefab, int initialPoolSize);
    // an active copy under parent (reused when one is pooled, else built)
    engine::GameObject* GetObject(const Prefab* prefab, engine::Transform* parent);
    template <class T>
    T* GetObject(const Prefab* prefab, engine::Transform* parent) {
        auto* go = GetObject(prefab, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // deactivate, back under the pool, local scale 1
    void Restore(engine::GameObject* obj);
    // every copy of one template back under the pool (scale kept)
    void Restore_Obj(const Prefab* prefab);
    // switch off every active copy except those of board cells; copies keep their parents
    void Restore_All();

    // the pool instance's Restore, or just a switch-off when there is no pool
    static void Return(engine::GameObject* obj);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* Build(const Prefab* prefab);
    static void CancelTimedReturn(engine::GameObject* obj);
    int m_DestroyListener = 0;
    // the template whose list holds each copy, so a destroy finds its list at once
    std::unordered_map<const engine::GameObject*, const Prefab*> m_PoolOf;
};
