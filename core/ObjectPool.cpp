/*
 * Lends out copies built from templates and takes them back by switching them off. A copy is free
 * exactly when its own active flag is off, so GetObject scans the template's list for such a copy
 * and builds one only when there is none. The lists and m_PoolOf describe the same copies and must
 * change together. The scene's destroy listener keeps both in step when a copy is destroyed
 * elsewhere.
 */
#include "core/ObjectPool.h"

#include <algorithm>

#include "core/BaseRestore.h"
#include "core/FontManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using engine::GameObject;
using engine::Transform;

void ObjectPool::Awake() {
    Instance = this;
    // a copy destroyed by anyone leaves its list
    m_DestroyListener = engine::Scene::AddDestroyListener([this](GameObject* g) {
        auto it = m_PoolOf.find(g);
        if (it == m_PoolOf.end()) return;
        if (auto list = objectPools.find(it->second); list != objectPools.end()) std::erase(list->second, g);
        m_PoolOf.erase(it);
    });
}

void ObjectPool::OnDestroy() {
    // The listener captures this, so it has to go before the pool does; a later destroy would
    // otherwise call into a dead object.
    engine::Scene::RemoveDestroyListener(m_DestroyListener);
    objectPools.clear();
    m_PoolOf.clear();
    tempPool = nullptr;
    if (Instance == this) Instance = nullptr;
}

GameObject* ObjectPool::Build(const Prefab* prefab) {
    GameObject* go = prefab->build ? prefab->build(transform()) : nullptr;
    if (!go) {
        engine::Log::Error("ObjectPool: template '" + prefab->name + "' built nothing");
        return nullptr;
    }
    if (go->transform()->parent() != transform()) go->transform()->SetParent(transform(), false);
    // Position and rotation are reset whatever the factory left in them; the scale it chose is
    // kept.
    go->transform()->localPosition = engine::Vector3::zero();
    go->transform()->localRotationZ = 0;
    FontManager::AttachAll(go->transform());
    return go;
}

bool ObjectPool::CreatePool(const Prefab* prefab, int initialPoolSize) {
    if (!prefab || objectPools.count(prefab)) return false;
    auto& list = objectPools[prefab];
    for (int i = 0; i < initialPoolSize; ++i) {
        GameObject* go = Build(prefab);
        // A factory that builds nothing ends the filling early, yet the pool stays registered and
        // the call still returns true.
        if (!go) break;
        go->SetActive(false);
        CancelTimedReturn(go);  // its activation in the build scheduled one
        list.push_back(go);
        m_PoolOf[go] = prefab;
    }
    return true;
}

GameObject* ObjectPool::GetObject(const Prefab* prefab, Transform* parent) {
    if (!prefab) return nullptr;
    if (!objectPools.count(prefab)) CreatePool(prefab, 1);
    // A std::map keeps this reference valid even if building a copy adds pools for other
    // templates.
    auto& list = objectPools[prefab];
    tempPool = &list;
    // The index moves on only past a kept entry, because an erase shifts the next one into the
    // same place.
    for (size_t i = 0; i < list.size();) {
        GameObject* go = list[i];
        if (!go || go->IsDestroying()) {
            list.erase(list.begin() + (long)i);
            m_PoolOf.erase(go);
            continue;
        }
        if (!go->activeSelf()) {
            // Cancelling comes before the activation: the activation may schedule a new timed
            // return, and that one must stay.
            CancelTimedReturn(go);
            go->transform()->SetParent(parent, false);
            go->SetActive(true);
            return go;
        }
        ++i;
    }
    GameObject* go = Build(prefab);
    if (!go) return nullptr;
    go->transform()->SetParent(parent, false);
    go->SetActive(true);
    list.push_back(go);
    m_PoolOf[go] = prefab;
    return go;
}

void ObjectPool::CancelTimedReturn(GameObject* obj) {
    for (auto* r : obj->GetComponents<BaseRestore>()) r->CancelInvoke();
}

void ObjectPool::Restore(GameObject* obj) {
    if (!obj || obj->IsDestroying()) return;
    CancelTimedReturn(obj);
    obj->SetActive(false);
    obj->transform()->SetParent(transform(), false);
    // GetObject sets no scale, so without this reset the next user would inherit the last one's.
    obj->transform()->localScale = engine::Vector3::one();
}

void ObjectPool::Restore_Obj(const Prefab* prefab) {
    auto it = objectPools.find(prefab);
    if (it == objectPools.end()) return;
    // Walks a snapshot, since a destroy set off along the way erases from the list itself.
    for (GameObject* go : std::vector<GameObject*>(it->second)) {
        if (go->IsDestroying()) continue;
        CancelTimedReturn(go);
        go->SetActive(false);
        go->transform()->SetParent(transform(), false);
    }
}

void ObjectPool::Restore_All() {
    for (auto& [prefab, list] : objectPools) {
        if (prefab->keepOnRestoreAll) continue;
        for (GameObject* go : std::vector<GameObject*>(list)) {
            // Copies already switched off are free and have nothing to undo.
            if (go->IsDestroying() || !go->activeSelf()) continue;
            CancelTimedReturn(go);
            go->SetActive(false);
        }
    }
}

void ObjectPool::Return(GameObject* obj) {
    if (!obj) return;
    if (Instance) Instance->Restore(obj);
    else obj->SetActive(false);
}
