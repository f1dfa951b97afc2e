// Objects, the behaviour life cycle, activation, destroys, scenes and lookups.
#include <cmath>
#include <functional>

#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {

Trace* g_Trace = nullptr;

class Life : public Behaviour {
public:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const char* what) {
        if (g_Trace) g_Trace->Add(std::string(what) + " " + name());
    }
};

class Marker : public Component {};

// the frame phases: kinds that log their calls and can act during a pass
class Actor : public Behaviour {
public:
    std::function<void()> onUpdate;
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        if (onUpdate) onUpdate();
    }
    void Log(const char* what) { g_Trace->Add(std::string(what) + " " + name()); }
};

// kinds that keep some of the empty per-frame calls
class LateOnly : public Behaviour {
public:
    void LateUpdate() override { g_Trace->Add("Late " + name()); }
};
class FixedOnly : public Behaviour {
public:
    void FixedUpdate() override { g_Trace->Add("Fixed " + name()); }
};
class Quiet : public Behaviour {
public:
    void Start() override { g_Trace->Add("Start " + name()); }
};

Actor* AddActor(const std::string& name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<Actor>();
}


class ObjectTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_Trace = &trace;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        g_Trace = nullptr;
    }
    // the lines of one frame, without the frame number
    std::vector<std::string> Frame(int64_t f) const {
        std::vector<std::string> out;
        std::string prefix = std::to_string(f) + ":";
        for (auto& l : trace.lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
        return out;
    }
    Trace trace;
};

}  // namespace

TEST_F(ObjectTest, LifeCycleRunsInOrder) {
    GameObject* a = Make("a");
    a->AddComponent<Life>();
    EXPECT_EQ(Frame(0), (std::vector<std::string>{"Awake a", "OnEnable a"}));  // at once
    Step();
    EXPECT_EQ(Frame(1), (std::vector<std::string>{"Start a", "Update a", "LateUpdate a"}));
    Step();
    GameObject::Destroy(a);
    EXPECT_TRUE(a->IsDestroying());  // it lives and updates until the frame ends;
    EXPECT_EQ(GameObject::Find("a"), nullptr);  // lookups already pass it by
    Step();
    EXPECT_EQ(Frame(3), (std::vector<std::string>{"Update a", "LateUpdate a", "OnDisable a", "OnDestroy a"}));
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(ObjectTest, InactiveObjectsWaitForTheirAwakeAndStart) {
    GameObject* a = Make("a");
    a->SetActive(false);
    a->AddComponent<Life>();
    Step(2);
    EXPECT_TRUE(trace.lines.empty());
    a->SetActive(true);
    Step();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"2:Awake a", "2:OnEnable a", "3:Start a", "3:Update a",
                                                     "3:LateUpdate a"}));
    // never woken, never told of its end
    trace = {};
    GameObject* b = Make("b");
    b->SetActive(false);
    b->AddComponent<Life>();
    GameObject::Destroy(b);
    Step();
    EXPECT_FALSE(trace.Has("4:OnDestroy b"));
}

TEST_F(ObjectTest, SetActiveReachesTheWholeSubtree) {
    GameObject* root = Make("root");
    GameObject* mid = Make("mid", root->transform());
    GameObject* leaf = Make("leaf", mid->transform());
    GameObject* off = Make("off", root->transform());
    for (auto* g : {root, mid, leaf, off}) g->AddComponent<Life>();
    off->SetActive(false);
    Step();
    trace = {};

    root->SetActive(false);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"1:OnDisable root", "1:OnDisable mid", "1:OnDisable leaf"}));
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(leaf->activeSelf());
    Step();
    EXPECT_TRUE(Frame(2).empty());  // no updates while off

    trace = {};
    root->SetActive(true);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"2:OnEnable root", "2:OnEnable mid", "2:OnEnable leaf"}));
    EXPECT_FALSE(off->activeInHierarchy());  // its own flag still holds it off

    // re-parenting under an inactive object deactivates too
    trace = {};
    leaf->transform()->SetParent(off->transform());
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"2:OnDisable leaf"}));
}

TEST_F(ObjectTest, DestroyIsDeferredAndTakesChildren) {
    GameObject* a = Make("a");
    GameObject* child = Make("child", a->transform());
    child->AddComponent<Life>();
    GameObject::Destroy(a);
    EXPECT_TRUE(child->IsDestroying());
    Step();
    EXPECT_TRUE(trace.Has("1:OnDestroy child"));
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    EXPECT_EQ(SceneManager::Active()->Objects().size(), 0u);

    // with a delay: gone at the end of the frame the delay runs out
    GameObject* later = Make("later");
    later->AddComponent<Life>();
    GameObject::Destroy(later, 0.5f);
    int64_t from = Time::frameCount;
    EXPECT_EQ(FrameWhen([&] { return trace.FrameOf("OnDestroy later") >= 0; }), from + 30);

    // a component alone
    GameObject* host = Make("host");
    auto* life = host->AddComponent<Life>();
    host->AddComponent<Marker>();
    GameObject::Destroy(life);
    Step();
    EXPECT_EQ(host->GetComponent<Life>(), nullptr);
    EXPECT_NE(host->GetComponent<Marker>(), nullptr);
    EXPECT_NE(GameObject::Find("host"), nullptr);
}

TEST_F(ObjectTest, SceneLoadsAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    SceneManager::Register("next", [](Scene&) { GameObject::Create("fresh"); });
    GameObject* keep = Make("keep");
    keep->AddComponent<Life>();
    GameObject* keptChild = Make("keptChild", keep->transform());
    SceneManager::DontDestroyOnLoad(keep);
    Make("old")->AddComponent<Life>();
    Step();
    trace = {};

    SceneManager::LoadScene("next");
    EXPECT_NE(GameObject::Find("old"), nullptr);
    EXPECT_EQ(GameObject::Find("fresh"), nullptr);
    Step();
    // the old scene still ran this frame, then went
    EXPECT_TRUE(trace.Has("2:LateUpdate old"));
    EXPECT_TRUE(trace.Has("2:OnDestroy old"));
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    EXPECT_NE(GameObject::Find("fresh"), nullptr);
    EXPECT_EQ(GameObject::Find("keep"), keep);
    EXPECT_EQ(GameObject::Find("keptChild"), keptChild);
    Step();
    EXPECT_TRUE(trace.Has("3:Update keep"));
}

TEST_F(ObjectTest, UpdatesRunInCreationOrderAcrossScenes) {
    GameObject* first = Make("first");
    first->AddComponent<Life>();
    SceneManager::DontDestroyOnLoad(first);
    Make("second")->AddComponent<Life>();
    Make("third")->AddComponent<Life>();
    Step();
    std::vector<std::string> updates;
    for (auto& l : Frame(1))
        if (l.rfind("Update", 0) == 0) updates.push_back(l);
    EXPECT_EQ(updates, (std::vector<std::string>{"Update first", "Update second", "Update third"}));
}

TEST_F(ObjectTest, ParentingUnderAPersistentObjectKeepsTheChildAcrossLoads) {
    SceneManager::Register("next", [](Scene&) {});
    GameObject* keep = Make("keep");
    SceneManager::DontDestroyOnLoad(keep);
    GameObject* adopted = Make("adopted");
    adopted->AddComponent<Life>();
    adopted->transform()->SetParent(keep->transform());
    // and the other way: a persistent object put under a scene object goes with the scene
    GameObject* host = Make("host");
    GameObject* wanderer = Make("wanderer");
    SceneManager::DontDestroyOnLoad(wanderer);
    wanderer->transform()->SetParent(host->transform());

    SceneManager::LoadScene("next");
    Step();
    EXPECT_EQ(GameObject::Find("adopted"), adopted);
    EXPECT_EQ(keep->transform()->childCount(), 1);
    EXPECT_EQ(GameObject::Find("wanderer"), nullptr);
    Step();
    EXPECT_TRUE(trace.Has("2:Update adopted"));
}

TEST_F(ObjectTest, LookupsByNamePathAndType) {
    GameObject* ui = Make("UI");
    GameObject* panel = Make("Panel", ui->transform());
    GameObject* button = Make("Button", panel->transform());
    GameObject* hidden = Make("Hidden", ui->transform());
    auto* deep = button->AddComponent<Marker>();
    auto* hiddenMarker = hidden->AddComponent<Marker>();
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::Find("UI/Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("Panel/Button"), nullptr);  // a path starts at a root
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);          // inactive objects are not found
    EXPECT_EQ(ui->transform()->Find("Hidden")->gameObject, hidden);

    EXPECT_EQ(ui->GetComponentInChildren<Marker>(), deep);  // depth first
    panel->SetActive(false);
    EXPECT_EQ(ui->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(ui->GetComponentInChildren<Marker>(true), deep);
    EXPECT_EQ(ui->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{deep, hiddenMarker}));
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(GameObject::FindObjectOfType<Marker>(true), deep);
    EXPECT_EQ(button->GetComponentInParent<Transform>(), button->transform());
}

TEST_F(ObjectTest, TransformsComposeParentSpace) {
    GameObject* parent = Make("parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->localRotationZ = 90;
    parent->transform()->localScale = {2, 2, 1};
    GameObject* child = Make("child", parent->transform());
    child->transform()->localPosition = {1, 0, 0};
    Vector3 p = child->transform()->position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(child->transform()->rotationZ(), 90, 1e-5);

    // keeping the world position across a re-parent
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->localPosition.x, 10, 1e-5);
    EXPECT_NEAR(child->transform()->localPosition.y, 2, 1e-5);
    EXPECT_NEAR(child->transform()->localScale.x, 2, 1e-5);
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_NEAR(child->transform()->localPosition.x, 1, 1e-5);
    EXPECT_NEAR(child->transform()->localPosition.y, 0, 1e-5);
    child->transform()->SetPosition({10, 4, 0});
    EXPECT_NEAR(child->transform()->localPosition.x, 2, 1e-5);
    // no cycles
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr);
}

// The phases visit only the behaviours that run, in creation order, and see what an earlier
// behaviour changed in the same pass as a walk over every behaviour would.
TEST_F(ObjectTest, PhaseChangesMadeDuringAPassAreSeenAsAWalkOverEveryBehaviourWouldSeeThem) {
    Actor* early = AddActor("early");
    Actor* driver = AddActor("driver");
    Actor* later = AddActor("later");
    GameObject* parent = Make("parent");
    Actor* child = AddActor("child", parent->transform());
    Actor* gone = AddActor("gone");
    Step();  // everyone started
    early->gameObject->SetActive(false);
    later->SetEnabled(false);
    parent->SetActive(false);
    driver->onUpdate = [&] {
        early->gameObject->SetActive(true);  // before the driver: next frame
        later->SetEnabled(true);              // after it: this frame
        parent->SetActive(true);              // a child further on: this frame
        gone->SetEnabled(false);              // switched off before its turn: skipped
        AddActor("made");                          // made now: starts next frame
        driver->onUpdate = nullptr;
    };
    Step();
    EXPECT_EQ(Frame(2), (std::vector<std::string>{"Update driver", "Update later", "Update child"}));
    Step();
    EXPECT_EQ(Frame(3), (std::vector<std::string>{"Start made", "Update early", "Update driver", "Update later",
                                                  "Update child", "Update made"}));
}

TEST_F(ObjectTest, PhaseEachPhaseCallsTheKindsThatHaveItAndEveryKindStarts) {
    Make("quiet")->AddComponent<Quiet>();
    Make("late")->AddComponent<LateOnly>();
    Make("fixed")->AddComponent<FixedOnly>();
    Step();
    // 1/60 s frames on a 0.02 s fixed step: the first fixed update falls in frame 2
    EXPECT_EQ(Frame(1), (std::vector<std::string>{"Start quiet", "Late late"}));
    Step();
    EXPECT_EQ(Frame(2), (std::vector<std::string>{"Fixed fixed", "Late late"}));
    // moved under an inactive parent it stops; back out, it runs again
    GameObject* off = Make("off");
    off->SetActive(false);
    GameObject* late = GameObject::Find("late");
    late->transform()->SetParent(off->transform());
    Step();
    EXPECT_EQ(Frame(3), (std::vector<std::string>{"Fixed fixed"}));
    late->transform()->SetParent(nullptr);
    Step();
    EXPECT_EQ(Frame(4), (std::vector<std::string>{"Fixed fixed", "Late late"}));
}

TEST_F(ObjectTest, PhaseDestroyedAndRemovedBehavioursLeaveEveryPhaseAndTheRestKeepTheirOrder) {
    std::vector<Actor*> actors;
    for (int i = 0; i < 200; ++i) actors.push_back(AddActor("a" + std::to_string(i)));
    Step();
    // most go, so the lists close their holes; the rest keep creation order
    for (int i = 0; i < 200; ++i)
        if (i % 10 != 3) GameObject::Destroy(actors[i]->gameObject);
    GameObject::Destroy(actors[13]);  // a component alone
    Step();
    Step();
    std::vector<std::string> expected;
    for (int i = 3; i < 200; i += 10)
        if (i != 13) expected.push_back("Update a" + std::to_string(i));
    EXPECT_EQ(Frame(3), expected);
}

TEST_F(ObjectTest, PhaseListsSkipIdleStretchesAndStillReachEveryOneInOrder) {
    // far more behaviours than one word of each phase's index holds, most of them idle
    std::vector<Actor*> actors;
    for (int i = 0; i < 9000; ++i) actors.push_back(AddActor("a" + std::to_string(i)));
    Step();
    for (Actor* a : actors) a->SetEnabled(false);
    const int on[] = {0, 63, 64, 4095, 4096, 4160, 8999};
    for (int i : on) actors[i]->SetEnabled(true);
    // one switched on far ahead during the pass is reached in it; one behind waits a frame
    actors[64]->onUpdate = [&] {
        actors[6000]->SetEnabled(true);
        actors[1]->SetEnabled(true);
        actors[64]->onUpdate = nullptr;
    };
    Step();
    std::vector<std::string> expected;
    for (int i : {0, 63, 64, 4095, 4096, 4160, 6000, 8999}) expected.push_back("Update a" + std::to_string(i));
    EXPECT_EQ(Frame(2), expected);
    for (int i : on) actors[i]->SetEnabled(false);
    actors[6000]->SetEnabled(false);
    Step();
    EXPECT_EQ(Frame(3), (std::vector<std::string>{"Update a1"}));
}

namespace {
struct Tinted : IHasColor {
    Color c = Color::white();
    Color GetColor() const override { return c; }
    void SetColor(const Color& to) override { c = to; }
};
class Base : public Behaviour {};
class Mid : public Base {};
class Leaf : public Mid, public Tinted {};
class TintedMarker : public Marker, public Tinted {};
}  // namespace

TEST_F(ObjectTest, ComponentLookupsByBaseAndInterfaceAnswerAsACastWould) {
    // many kinds on one object, asked for by their bases and interfaces, again and again
    GameObject* g = Make("g");
    auto* marker = g->AddComponent<Marker>();
    auto* mid = g->AddComponent<Mid>();
    auto* leaf = g->AddComponent<Leaf>();
    auto* tinted = g->AddComponent<TintedMarker>();
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(g->GetComponent<Base>(), static_cast<Base*>(mid));
        EXPECT_EQ(g->GetComponent<Leaf>(), leaf);
        EXPECT_EQ(g->GetComponent<Marker>(), marker);
        EXPECT_EQ(g->GetComponent<IHasColor>(), static_cast<IHasColor*>(leaf));
        for (Component* c : {(Component*)marker, (Component*)mid, (Component*)leaf, (Component*)tinted}) {
            EXPECT_EQ(GameObject::As<IHasColor>(c), dynamic_cast<IHasColor*>(c));
            EXPECT_EQ(GameObject::As<Mid>(c), dynamic_cast<Mid*>(c));
            EXPECT_EQ(GameObject::As<Behaviour>(c), dynamic_cast<Behaviour*>(c));
        }
        EXPECT_EQ(g->GetComponents<IHasColor>(), (std::vector<IHasColor*>{leaf, tinted}));
        EXPECT_EQ(g->GetComponents<Marker>(), (std::vector<Marker*>{marker, tinted}));
    }
    // the answer is the object's own: a second one of a kind gives its own address
    GameObject* h = Make("h");
    auto* leaf2 = h->AddComponent<Leaf>();
    EXPECT_EQ(h->GetComponent<IHasColor>(), static_cast<IHasColor*>(leaf2));
    static_cast<IHasColor*>(leaf2)->SetColor(Color::black());
    EXPECT_EQ(leaf2->c, Color::black());
}
