#include "engine/Scene.h"

#include <algorithm>
#include <map>

#include "engine/Behaviour.h"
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
// the listeners as a destroy calls them: a copy taken when the set changes, not per destroy,
// so one added or removed by a listener counts from the next destroy
using ListenerList = std::vector<Scene::DestroyListener>;
std::shared_ptr<const ListenerList>& ListenerSnapshot() {
    static auto* s = new std::shared_ptr<const ListenerList>;
    return *s;
}
std::shared_ptr<const ListenerList> CurrentListeners() {
    auto& snap = ListenerSnapshot();
    if (!snap) {
        auto list = std::make_shared<ListenerList>();
        for (auto& [id, fn] : Listeners()) list->push_back(fn);
        snap = std::move(list);
    }
    return snap;
}

// Every behaviour of every scene, in creation order; null where one went. Each frame phase
// keeps a bit per place for the behaviours it would call, so a pass visits only those, in the
// same order, while the flags decide as before.
enum Phase : uint8_t { kStart = 0, kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 3, kPhases = 4 };
struct Registry {
    std::vector<Behaviour*> list;
    size_t holes = 0;
    std::vector<uint64_t> bits[kPhases];
    std::vector<uint64_t> words[kPhases];  // a bit per word of bits that is not zero
    void Resize() {
        for (auto& b : bits) b.resize((list.size() + 63) / 64);
        for (auto& w : words) w.resize((list.size() + 64 * 64 - 1) / (64 * 64));
    }
};
Registry& Reg() {
    static auto* r = new Registry;
    return *r;
}

// Which of Update, FixedUpdate and LateUpdate the behaviour's kind overrides: a kind that
// keeps the empty one is never called for it. GCC reads the function a virtual call would
// reach; elsewhere every behaviour is called, as before.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
using PhaseFn = void (*)(Behaviour*);
struct PlainBehaviour final : Behaviour {};
uint8_t OverriddenPhases(Behaviour* b) {
    static auto* plain = new PlainBehaviour;
    auto same = [&](void (Behaviour::*m)()) { return (PhaseFn)(b->*m) == (PhaseFn)(plain->*m); };
    return (uint8_t)((same(&Behaviour::Update) ? 0 : 1 << kUpdate) | (same(&Behaviour::FixedUpdate) ? 0 : 1 << kFixedUpdate) |
                     (same(&Behaviour::LateUpdate) ? 0 : 1 << kLateUpdate));
}
#pragma GCC diagnostic pop
#else
uint8_t OverriddenPhases(Behaviour*) { return 1 << kUpdate | 1 << kFixedUpdate | 1 << kLateUpdate; }
#endif

// Behaviour::isActiveAndEnabled, inline for the phase passes
inline bool Live(const Behaviour* b) { return b->enabled() && b->gameObject && b->gameObject->activeInHierarchy(); }

template <class F>
void ForEachBehaviour(F f) {
    auto& list = Reg().list;
    size_t n = list.size();  // added during the pass: from the next one
    for (size_t i = 0; i < n && i < list.size(); ++i)
        if (Behaviour* b = list[i]) f(b);
}

// The behaviours on one phase's list, in creation order. The bits are read afresh after every
// call, so one switched on further down is reached in this pass and one switched off is not,
// as a walk over every behaviour would find them; the pass only moves forward.
template <class F>
void ForEachOn(Phase phase, F f) {
    auto& r = Reg();
    const size_t n = r.list.size();  // added during the pass: from the next one
    const size_t nWords = (n + 63) / 64;
    for (size_t w = 0; w < nWords; ++w) {
        // on to the next word with a behaviour on the list (words are skipped 64 at a time)
        size_t s = w / 64;
        uint64_t live = r.words[phase][s] & (~0ull << (w % 64));
        while (!live) {
            if (++s * 64 >= nWords) return;
            live = r.words[phase][s];
        }
        w = s * 64 + (size_t)__builtin_ctzll(live);
        if (w >= nWords) return;
        const size_t left = n - w * 64;
        const uint64_t inRange = left >= 64 ? ~0ull : (1ull << left) - 1;
        uint64_t done = 0;
        for (;;) {
            uint64_t word = r.bits[phase][w] & inRange & ~done;
            if (!word) break;
            int bit = __builtin_ctzll(word);
            done = bit == 63 ? ~0ull : (2ull << bit) - 1;
            if (Behaviour* b = r.list[w * 64 + (size_t)bit]) f(b);
        }
    }
}

}  // namespace

int Scene::AddDestroyListener(DestroyListener fn) {
    int id = g_NextListener++;
    Listeners()[id] = std::move(fn);
    ListenerSnapshot().reset();
    return id;
}
void Scene::RemoveDestroyListener(int id) {
    if (Listeners().erase(id)) ListenerSnapshot().reset();
}

Scene::Scene(std::string name) : m_Name(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateObject(const std::string& name) {
    auto g = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = g.get();
    raw->m_Scene = this;
    raw->m_SceneSlot = m_Objects.size();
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
    size_t slot = obj->m_SceneSlot;
    if (slot >= m_Objects.size() || m_Objects[slot].get() != obj) return nullptr;
    m_Dirty = true;
    obj->m_SceneSlot = GameObject::kNoSlot;
    return std::move(m_Objects[slot]);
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
        if (g->m_QueueSlot < from->m_DestroyQueue.size() && from->m_DestroyQueue[g->m_QueueSlot] == g) {
            from->m_DestroyQueue[g->m_QueueSlot] = nullptr;
            g->m_QueueSlot = m_DestroyQueue.size();
            m_DestroyQueue.push_back(g);
        }
        for (auto& c : g->m_Components)
            if (std::erase(from->m_ComponentQueue, c.get())) m_ComponentQueue.push_back(c.get());
        g->m_Scene = this;
        if (owned) {
            g->m_SceneSlot = m_Objects.size();
            m_Objects.push_back(std::move(owned));
        }
    }
}

void Scene::SetPhaseBits(Behaviour* b, unsigned want) {
    auto& r = Reg();
    size_t w = b->m_RegSlot / 64;
    uint64_t mask = 1ull << (b->m_RegSlot % 64);
    // the bits of its slot are its phases as they stand: only the phases that change are touched
    for (unsigned changed = (want ^ b->m_Phases) & ((1u << kPhases) - 1); changed; changed &= changed - 1) {
        const int p = __builtin_ctz(changed);
        if (want & (1 << p)) r.bits[p][w] |= mask;
        else r.bits[p][w] &= ~mask;
        if (r.bits[p][w]) r.words[p][w / 64] |= 1ull << (w % 64);
        else r.words[p][w / 64] &= ~(1ull << (w % 64));
    }
    b->m_Phases = (uint8_t)want;
}

void Scene::RegisterBehaviour(Behaviour* b) {
    auto& r = Reg();
    b->m_RegSlot = r.list.size();
    r.list.push_back(b);
    if (r.bits[0].size() * 64 < r.list.size()) r.Resize();  // a word more every 64 places
    b->m_Overrides = OverriddenPhases(b);
    b->m_Phases = 0;
    RefreshBehaviour(b);
}

void Scene::UnregisterBehaviour(Behaviour* b) {
    auto& r = Reg();
    if (b->m_RegSlot < r.list.size() && r.list[b->m_RegSlot] == b) {
        SetPhaseBits(b, 0);
        r.list[b->m_RegSlot] = nullptr;
        ++r.holes;
    }
    b->m_RegSlot = (size_t)-1;
}

void Scene::RefreshBehaviour(Behaviour* b) {
    auto& r = Reg();
    if (b->m_RegSlot >= r.list.size() || r.list[b->m_RegSlot] != b) return;
    uint8_t want = 0;
    if (b->m_Enabled && !b->m_Destroyed && b->gameObject && b->gameObject->activeInHierarchy())
        want = b->m_Started ? b->m_Overrides : (uint8_t)(1 << kStart);
    if (want != b->m_Phases) SetPhaseBits(b, want);
}

void Scene::RunStarts() {
    ForEachOn(kStart, [](Behaviour* b) {
        if (!b->m_Started && !b->m_Destroyed && b->isActiveAndEnabled()) {
            b->m_Started = true;
            RefreshBehaviour(b);
            b->Start();
        }
    });
}

void Scene::RunUpdate() {
    ForEachOn(kUpdate, [](Behaviour* b) {
        if (b->m_Started && !b->m_Destroyed && Live(b)) b->Update();
    });
}

void Scene::RunFixedUpdate() {
    ForEachOn(kFixedUpdate, [](Behaviour* b) {
        if (b->m_Started && !b->m_Destroyed && Live(b)) b->FixedUpdate();
    });
}

void Scene::RunLateUpdate() {
    ForEachOn(kLateUpdate, [](Behaviour* b) {
        if (b->m_Started && !b->m_Destroyed && Live(b)) b->LateUpdate();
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
    obj->m_QueueSlot = m_DestroyQueue.size();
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
    const auto listeners = CurrentListeners();
    for (GameObject* g : subtree)
        for (const auto& fn : *listeners) fn(g);
    if (Transform* p = obj->transform()->parent()) std::erase(p->m_Children, obj->transform());
    obj->transform()->m_Parent = nullptr;
    obj->SyncActiveInHierarchy();
    // drop what is queued for the subtree, marked by this pass, without a search per object
    static uint64_t s_Mark = 0;
    const uint64_t mark = ++s_Mark;
    for (GameObject* g : subtree) g->m_DestroyMark = mark;
    if (!m_DelayedDestroys.empty())
        std::erase_if(m_DelayedDestroys, [&](auto& d) { return d.second->m_DestroyMark == mark; });
    for (GameObject* g : subtree) {
        // obj itself has left the queue when it is flushed; DestroyImmediate takes its place too
        if (g->m_QueueSlot < g->m_Scene->m_DestroyQueue.size() && g->m_Scene->m_DestroyQueue[g->m_QueueSlot] == g)
            g->m_Scene->m_DestroyQueue[g->m_QueueSlot] = nullptr;
        g->m_QueueSlot = GameObject::kNoSlot;
    }
    if (!m_ComponentQueue.empty())
        std::erase_if(m_ComponentQueue, [&](Component* c) { return c->gameObject->m_DestroyMark == mark; });
    for (GameObject* g : subtree)
        for (auto& c : g->m_Components)
            if (c->IsBehaviour()) g->m_Scene->UnregisterBehaviour(static_cast<Behaviour*>(c.get()));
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
    // in queue order; a destroy may queue more (they run in this flush too)
    for (size_t i = 0; i < m_DestroyQueue.size(); ++i) {
        GameObject* g = m_DestroyQueue[i];
        if (!g) continue;
        m_DestroyQueue[i] = nullptr;
        g->m_QueueSlot = GameObject::kNoSlot;
        DestroyNow(g);
    }
    m_DestroyQueue.clear();
    if (m_Dirty) {
        std::erase_if(m_Objects, [](auto& g) { return !g; });
        for (size_t i = 0; i < m_Objects.size(); ++i) m_Objects[i]->m_SceneSlot = i;
        m_Dirty = false;
    }
    // close the holes once they are a quarter of the list: slots move, so the bits are redone
    auto& r = Reg();
    if (r.holes > 0 && r.holes * 4 >= r.list.size()) {
        std::erase(r.list, nullptr);
        r.holes = 0;
        for (auto& bits : r.bits) bits.assign((r.list.size() + 63) / 64, 0);
        for (auto& words : r.words) words.assign((r.list.size() + 64 * 64 - 1) / (64 * 64), 0);
        for (size_t i = 0; i < r.list.size(); ++i) {
            Behaviour* b = r.list[i];
            b->m_RegSlot = i;
            b->m_Phases = 0;
            RefreshBehaviour(b);
        }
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

Scene* SceneManager::PersistentIfLoaded() { return SS().persistent.get(); }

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
