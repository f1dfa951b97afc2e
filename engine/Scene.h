#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Behaviour;

// The objects of one loaded scene. Objects are owned here; the Transform tree links them.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& name() const { return m_Name; }

    GameObject* CreateObject(const std::string& name);
    // objects in creation order (destroyed ones are gone after the frame's end)
    std::vector<GameObject*> Objects() const;
    std::vector<GameObject*> RootObjects() const;
    void MoveHere(GameObject* obj);  // DontDestroyOnLoad: detached, then moved with its subtree
    void Adopt(GameObject* obj);     // the subtree belongs here from now on (re-parenting)

    // Frame phases over every behaviour of every loaded scene, in creation order (run by the
    // App). Behaviours added during a phase join it from the next frame.
    static void RunStarts();
    static void RunUpdate();
    static void RunFixedUpdate();
    static void RunLateUpdate();
    static void SendApplicationPause(bool paused);
    static void SendApplicationQuit();
    void FlushDestroys();
    void DestroyAll();

    // internal bookkeeping
    static void RegisterBehaviour(Behaviour* b);
    static void UnregisterBehaviour(Behaviour* b);
    // puts b on the phase lists it belongs to now (enabled, active, started, destroyed changed)
    static void RefreshBehaviour(Behaviour* b);
    void QueueDestroy(GameObject* obj);
    void QueueDelayedDestroy(GameObject* obj, float delay);
    void QueueComponentDestroy(class Component* c);

    // called for every object as it is destroyed (tweens drop their targets here)
    using DestroyListener = std::function<void(GameObject*)>;
    static int AddDestroyListener(DestroyListener fn);
    static void RemoveDestroyListener(int id);

private:
    friend class GameObject;
    friend class SceneManager;
    std::unique_ptr<GameObject> Take(GameObject* obj);
    void DestroyNow(GameObject* obj);
    static void SetPhaseBits(Behaviour* b, unsigned phases);

    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<GameObject*> m_DestroyQueue;
    std::vector<std::pair<double, GameObject*>> m_DelayedDestroys;
    std::vector<class Component*> m_ComponentQueue;
    bool m_Dirty = false;
};

// Scenes are built by builder functions registered by name and loaded by name; a load
// replaces the active scene at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    static void Register(const std::string& name, Builder builder);
    static bool HasScene(const std::string& name);
    static void LoadScene(const std::string& name);  // deferred to the end of the frame
    static bool LoadSceneNow(const std::string& name);  // between frames only (boot, tests)
    static Scene* Active();
    static Scene* Persistent();  // objects kept across loads
    static std::vector<Scene*> AllScenes();
    // every object of the loaded scenes in creation order, the active scene first, until f
    // answers true; f must not create or destroy objects
    template <class F>
    static bool ForEachObject(F f) {
        for (Scene* s : {Active(), PersistentIfLoaded()})
            if (s)
                for (auto& g : s->m_Objects)
                    if (g && f(g.get())) return true;
        return false;
    }
    static Scene* PersistentIfLoaded();
    static void DontDestroyOnLoad(GameObject* obj);
    static const std::string& PendingLoad();
    static void ProcessPendingLoad();
    static void Shutdown();  // destroys every scene (registrations stay)
};

}  // namespace engine
