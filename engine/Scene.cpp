#include "engine/Scene.h"

#include <algorithm>
#include <map>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
// never destroyed: scenes may still be torn down while statics go at exit
std::map<int, Scene::DestroyListener>& Listeners() {
    static auto* l = new std::map<int, Scene::DestroyListener>;
    return *l;
}
int g_NextListener = 1;

// every behaviour of every scene, in creation order; null where one went
struct Registry {
    std::vector<Behaviour*> list;
    bool dirty = false;
};
Registry& Reg() {
    static auto* r = new Registry;
    return *r;
}

template <class F>
void ForEachBehaviour(F f) {
    auto& list = Reg().list;
    size_t n = list.size();  // added during the pass: from the next one
    for (size_t i = 0; i < n && i < list.size(); ++i)
        if (Behaviour* b = list[i]) f(b);
}

}  // namespace

int Scene::AddDestroyListener(DestroyListener fn) {
    int id = g_NextListener++;
    Listeners()[id] = std::move(fn);
    return id;
}
void Scene::RemoveDestroyListener(int id) { Listeners().erase(id); }

Scene::Scene(std::string name) : m_Name(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateObject(const std::string& name) {
    auto g = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = g.get();
    raw->m_Scene = this;
    m_Objects.push_back(std::move(g));
    auto t = std::make_unique<Transform>();
    raw->m_Transform = t.get();
    raw->Attach(std::move(t));
    return raw;
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(m_Objects.size());
    for (auto& g : m_Objects)
        if (g) out.push_back(g.get());
    return out;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& g : m_Objects)
        if (g && !g->transform()->parent()) out.push_back(g.get());
    return out;
}

std::unique_ptr<GameObject> Scene::Take(GameObject* obj) {
    for (auto& g : m_Objects)
        if (g.get() == obj) {
            m_Dirty = true;
            return std::move(g);
        }
    return nullptr;
}

void Scene::MoveHere(GameObject* obj) {
    if (!obj || obj->m_Scene == this) return;
    if (obj->transform()->parent()) obj->transform()->SetParent(nullptr, true);
    Adopt(obj);
}

void Scene::Adopt(GameObject* obj) {
    if (!obj) return;
    std::vector<GameObject*> subtree{obj};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* t : subtree[i]->transform()->children()) subtree.push_back(t->gameObject);
    for (GameObject* g : subtree) {
        Scene* from = g->m_Scene;
        if (from == this) continue;
        auto owned = from->Take(g);
        // its queued destroys follow it
        for (auto it = from->m_DelayedDestroys.begin(); it != from->m_DelayedDestroys.end();) {
            if (it->second == g) {
                m_DelayedDestroys.push_back(*it);
                it = from->m_DelayedDestroys.erase(it);
            } else {
                ++it;
            }
        }
        if (std::erase(from->m_DestroyQueue, g)) m_DestroyQueue.push_back(g);
        for (auto& c : g->m_Components)
            if (std::erase(from->m_ComponentQueue, c.get())) m_ComponentQueue.push_back(c.get());
        g->m_Scene = this;
        if (owned) m_Objects.push_back(std::move(owned));
    }
}

void Scene::RegisterBehaviour(Behaviour* b) {
    auto& r = Reg();
    b->m_RegSlot = r.list.size();
    r.list.push_back(b);
}

void Scene::UnregisterBehaviour(Behaviour* b) {
    auto& r = Reg();
    if (b->m_RegSlot < r.list.size() && r.list[b->m_RegSlot] == b) {
        r.list[b->m_RegSlot] = nullptr;
        r.dirty = true;
    }
    b->m_RegSlot = (size_t)-1;
}

void Scene::RunStarts() {
    ForEachBehaviour([](Behaviour* b) {
        if (!b->m_Started && !b->m_Destroyed && b->isActiveAndEnabled()) {
            b->m_Started = true;
            b->Start();
        }
    });
}

void Scene::RunUpdate() {
    ForEachBehaviour([](Behaviour* b) {
        if (b->m_Started && !b->m_Destroyed && b->isActiveAndEnabled()) b->Update();
    });
}

void Scene::RunFixedUpdate() {
    ForEachBehaviour([](Behaviour* b) {
        if (b->m_Started && !b->m_Destroyed && b->isActiveAndEnabled()) b->FixedUpdate();
    });
}

void Scene::RunLateUpdate() {
    ForEachBehaviour([](Behaviour* b) {
        if (b->m_Started && !b->m_Destroyed && b->isActiveAndEnabled()) b->LateUpdate();
    });
}

void Scene::SendApplicationPause(bool paused) {
    ForEachBehaviour([paused](Behaviour* b) {
        if (!b->m_Destroyed && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
    });
}

void Scene::SendApplicationQuit() {
    ForEachBehaviour([](Behaviour* b) {
        if (!b->m_Destroyed) b->OnApplicationQuit();
    });
}

void Scene::QueueDestroy(GameObject* obj) {
    if (obj->m_Destroying) return;
    std::vector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->m_Destroying = true;
        for (auto* t : g->transform()->children()) stack.push_back(t->gameObject);
    }
    m_DestroyQueue.push_back(obj);
}

void Scene::QueueDelayedDestroy(GameObject* obj, float delay) {
    m_DelayedDestroys.push_back({Time::timeAsDouble + delay - 1e-7, obj});
}

void Scene::QueueComponentDestroy(Component* c) {
    if (std::find(m_ComponentQueue.begin(), m_ComponentQueue.end(), c) == m_ComponentQueue.end())
        m_ComponentQueue.push_back(c);
}

void Scene::DestroyNow(GameObject* obj) {
    if (!obj) return;
    // the whole subtree, parents first
    std::vector<GameObject*> subtree{obj};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (auto* t : subtree[i]->transform()->children()) subtree.push_back(t->gameObject);
    for (GameObject* g : subtree) g->m_Destroying = true;
    if (obj->activeInHierarchy()) {
        for (GameObject* g : subtree)
            if (g->activeInHierarchy())
                for (size_t i = 0; i < g->m_Components.size(); ++i) g->m_Components[i]->EngineDisable();
    }
    for (GameObject* g : subtree)
        for (size_t i = 0; i < g->m_Components.size(); ++i) g->m_Components[i]->EngineDestroy();
    auto listeners = Listeners();
    for (GameObject* g : subtree)
        for (auto& [id, fn] : listeners) fn(g);
    if (Transform* p = obj->transform()->parent()) std::erase(p->m_Children, obj->transform());
    obj->transform()->m_Parent = nullptr;
    std::erase_if(m_DelayedDestroys, [&](auto& d) {
        return std::find(subtree.begin(), subtree.end(), d.second) != subtree.end();
    });
    std::erase_if(m_DestroyQueue, [&](GameObject* d) {
        return d != obj && std::find(subtree.begin(), subtree.end(), d) != subtree.end();
    });
    for (GameObject* g : subtree) {
        std::erase_if(m_ComponentQueue, [&](Component* c) { return c->gameObject == g; });
        for (auto& c : g->m_Components)
            if (c->IsBehaviour()) g->m_Scene->UnregisterBehaviour(static_cast<Behaviour*>(c.get()));
    }
    // children first so no object outlives its parent's storage mid-way
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = *it;
        auto owned = g->m_Scene->Take(g);
        owned.reset();
    }
}

void Scene::FlushDestroys() {
    for (size_t i = 0; i < m_DelayedDestroys.size();) {
        if (Time::timeAsDouble >= m_DelayedDestroys[i].first) {
            GameObject* g = m_DelayedDestroys[i].second;
            m_DelayedDestroys.erase(m_DelayedDestroys.begin() + (long)i);
            QueueDestroy(g);
        } else {
            ++i;
        }
    }
    while (!m_ComponentQueue.empty()) {
        Component* c = m_ComponentQueue.back();
        m_ComponentQueue.pop_back();
        c->gameObject->RemoveComponent(c);
    }
    while (!m_DestroyQueue.empty()) {
        GameObject* g = m_DestroyQueue.front();
        m_DestroyQueue.erase(m_DestroyQueue.begin());
        DestroyNow(g);
    }
    if (m_Dirty) {
        std::erase_if(m_Objects, [](auto& g) { return !g; });
        m_Dirty = false;
    }
    auto& r = Reg();
    if (r.dirty) {
        std::erase(r.list, nullptr);
        for (size_t i = 0; i < r.list.size(); ++i) r.list[i]->m_RegSlot = i;
        r.dirty = false;
    }
}

void Scene::DestroyAll() {
    for (auto* root : RootObjects()) DestroyNow(root);
    m_DestroyQueue.clear();
    m_DelayedDestroys.clear();
    m_ComponentQueue.clear();
    m_Objects.clear();
}

// ---------------------------------------------------------------- SceneManager

namespace {
struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pending;
};
SceneState& SS() {
    static auto* s = new SceneState;  // never destroyed, like the registries above
    return *s;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { SS().builders[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return SS().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene '" + name + "'");
        return;
    }
    SS().pending = name;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    auto it = SS().builders.find(name);
    if (it == SS().builders.end()) {
        Log::Error("LoadScene: no scene '" + name + "'");
        return false;
    }
    if (SS().active) {
        SS().active->DestroyAll();
        SS().active.reset();
    }
    SS().active = std::make_unique<Scene>(name);
    auto builder = it->second;  // the builder may register scenes
    builder(*SS().active);
    return true;
}

Scene* SceneManager::Active() { return SS().active.get(); }

Scene* SceneManager::Persistent() {
    if (!SS().persistent) SS().persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return SS().persistent.get();
}

std::vector<Scene*> SceneManager::AllScenes() {
    std::vector<Scene*> out;
    if (SS().active) out.push_back(SS().active.get());
    if (SS().persistent) out.push_back(SS().persistent.get());
    return out;
}

void SceneManager::DontDestroyOnLoad(GameObject* obj) { Persistent()->MoveHere(obj); }

const std::string& SceneManager::PendingLoad() { return SS().pending; }

void SceneManager::ProcessPendingLoad() {
    if (SS().pending.empty()) return;
    std::string name = std::move(SS().pending);
    SS().pending.clear();
    LoadSceneNow(name);
}

void SceneManager::Shutdown() {
    if (SS().active) SS().active->DestroyAll();
    SS().active.reset();
    if (SS().persistent) SS().persistent->DestroyAll();
    SS().persistent.reset();
    SS().pending.clear();
}

}  // namespace engine
