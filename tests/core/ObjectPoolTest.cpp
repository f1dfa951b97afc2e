/*
 * Drives the object pool through real engine frames. Every test starts with an empty scene, a new
 * pool and a separate parent object, takes copies by prefab address, hands them back by one of
 * several routes and checks active state, parent and list contents. A copy stays in its prefab's
 * list while in use, so being inactive is what marks it as free. The later tests step game time to
 * show that a delayed return belongs to one use of a copy and must not reach into the next.
 */
#include <gtest/gtest.h>

#include "core/EffectRestore.h"
#include "core/ObjectPool.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using engine::GameObject;

namespace {

struct Marker : engine::Behaviour {};

// Attaches the timer component but sets no delay, so the tests choose the time for each use.
GameObject* BuildWithRestore(engine::Transform* parent) {
    auto* go = GameObject::Create("Spark", parent);
    go->AddComponent<BaseRestore>();
    return go;
}

// The pool's map is keyed by the address of these objects, so they must stay in place for as long
// as a pool uses them.
const Prefab kSpark{"Spark", BuildWithRestore};
const Prefab kLabel{"Label", [](engine::Transform* p) { return GameObject::Create("Label", p); }};
// The trailing true sets this prefab apart from the others: Restore_All leaves its copies active.
const Prefab kCell{"Cell", [](engine::Transform* p) { return GameObject::Create("Cell", p); }, true};
const Prefab kEffect{"Effect", [](engine::Transform* p) {
                         auto* go = GameObject::Create("Effect", p);
                         // The delay is set while building, and no test sets it again, so the
                         // component has to start its own countdown on every use.
                         go->AddComponent<EffectRestore>()->RestoreTime = 0.5f;
                         return go;
                     }};

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Register("pool", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("pool");
        pool = GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
        field = GameObject::Create("Field");
    }
    void TearDown() override { engine::App::ResetEngine(); }

    // steps frames until t seconds of game time have passed
    void RunFor(double seconds) {
        // The end is measured from the current clock, so successive calls add up. The 1e-9 below
        // absorbs rounding in the summed frame times, which could otherwise cost an extra frame.
        double end = engine::Time::timeAsDouble + seconds;
        while (engine::Time::timeAsDouble + 1e-9 < end) app.Step();
    }

    engine::App app;
    ObjectPool* pool = nullptr;
    GameObject* field = nullptr;
};

}  // namespace

TEST_F(ObjectPoolTest, ReusesAHandedBackCopyBeforeBuildingANewOne) {
    EXPECT_EQ(ObjectPool::Instance, pool);
    GameObject* a = pool->GetObject(&kLabel, field->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), field->transform());
    // The size counts copies built, not copies free: it is 1 while the copy is in use, and 2 after
    // both a and b exist and a has been reused.
    EXPECT_EQ(pool->objectPools.at(&kLabel).size(), 1u);

    GameObject* b = pool->GetObject(&kLabel, field->transform());
    EXPECT_NE(a, b);
    // Changed on purpose, so that the reset to one by Restore can be seen.
    a->transform()->localScale = {0.5f, 0.5f, 0.5f};
    pool->Restore(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    EXPECT_EQ(a->transform()->localScale, engine::Vector3::one());
    EXPECT_EQ(pool->GetObject(&kLabel, field->transform()), a);
    EXPECT_EQ(pool->objectPools.at(&kLabel).size(), 2u);

    // Restore_Obj hands back every copy and keeps their scale
    b->transform()->localScale = {2, 2, 2};
    pool->Restore_Obj(&kLabel);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->transform()->localScale.x, 2.f);
    EXPECT_EQ(b->transform()->parent(), pool->transform());
}

TEST_F(ObjectPoolTest, CreatePoolMakesInactiveCopiesAndRefusesNoneAndRepeats) {
    EXPECT_TRUE(pool->CreatePool(&kLabel, 3));
    // The refused repeat adds nothing: the list checked below still has 3 entries, not 4.
    EXPECT_FALSE(pool->CreatePool(&kLabel, 1));
    EXPECT_FALSE(pool->CreatePool(nullptr, 1));
    auto& list = pool->objectPools.at(&kLabel);
    ASSERT_EQ(list.size(), 3u);
    for (auto* g : list) {
        EXPECT_FALSE(g->activeSelf());
        EXPECT_EQ(g->transform()->parent(), pool->transform());
    }
    // All three are free, so this shows that the search takes the first free entry in list order.
    EXPECT_EQ(pool->GetObject(&kLabel, field->transform()), list[0]);
    EXPECT_EQ(pool->GetObject(nullptr, field->transform()), nullptr);
}

TEST_F(ObjectPoolTest, DestroyedCopiesLeaveTheirList) {
    GameObject* a = pool->GetObject(&kLabel, field->transform());
    GameObject* b = pool->GetObject(&kLabel, field->transform());
    pool->Restore(b);
    // Destroy only queues the object; the following step carries it out, and the pool's list must
    // then have lost the pointer.
    GameObject::Destroy(a);
    app.Step();
    EXPECT_EQ(pool->objectPools.at(&kLabel), std::vector<GameObject*>{b});
    // one queued for destruction is skipped and dropped at once
    GameObject::Destroy(b);
    // No frame has run, so b is still inactive and would look free. Handing it out would give the
    // caller an object about to vanish.
    GameObject* c = pool->GetObject(&kLabel, field->transform());
    EXPECT_NE(c, b);
    EXPECT_EQ(pool->objectPools.at(&kLabel), std::vector<GameObject*>{c});
}

TEST_F(ObjectPoolTest, RestoreAllSwitchesOffEverythingButTheBoardCells) {
    GameObject* cell = pool->GetObject(&kCell, field->transform());
    GameObject* label = pool->GetObject(&kLabel, field->transform());
    pool->Restore_All();
    EXPECT_TRUE(cell->activeSelf());
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(label->transform()->parent(), field->transform());  // stays where it was
}

TEST_F(ObjectPoolTest, TimedReturnHappensOnceAtTheLastTimeSet) {
    GameObject* go = pool->GetObject(&kSpark, field->transform());
    auto* r = go->GetComponent<BaseRestore>();
    r->SetRestoreTime(0.5f);
    // The second call replaces the first. Had the 0.5 s timer survived, the copy would be off at
    // the 0.9 s check; at 1.05 s it must be.
    r->SetRestoreTime(1.0f);
    RunFor(0.9);
    EXPECT_TRUE(go->activeSelf());
    RunFor(0.15);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), pool->transform());
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(ObjectPoolTest, HandingBackOrReusingCancelsTheEarlierTimedReturn) {
    struct Case {
        const char* name;
        std::function<void(ObjectPool*, GameObject*)> handBack;
    };
    // All four routes work on the same copy, because each round ends by handing it back.
    const Case cases[] = {
        {"Restore", [](ObjectPool* p, GameObject* g) { p->Restore(g); }},
        {"Restore_Obj", [](ObjectPool* p, GameObject*) { p->Restore_Obj(&kSpark); }},
        {"Restore_All", [](ObjectPool* p, GameObject*) { p->Restore_All(); }},
        {"its own Restore", [](ObjectPool*, GameObject* g) { g->GetComponent<BaseRestore>()->Restore(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = pool->GetObject(&kSpark, field->transform());
        go->GetComponent<BaseRestore>()->SetRestoreTime(1.0f);
        // Stops halfway to the 1 s deadline. After the handover another 1 s passes, so the clock
        // reaches 1.5 s and a timer left over from the first use would have switched the copy off.
        RunFor(0.5);
        c.handBack(pool, go);
        // the next user takes the same copy and must keep it past the old deadline
        ASSERT_EQ(pool->GetObject(&kSpark, field->transform()), go);
        RunFor(1.0);
        EXPECT_TRUE(go->activeSelf());
        pool->Restore(go);
    }
}

TEST_F(ObjectPoolTest, EffectRestoreReturnsAfterItsTimeOnEveryUse) {
    GameObject* go = pool->GetObject(&kEffect, field->transform());
    RunFor(0.3);
    pool->Restore_All();  // a stage start cuts the effect short
    ASSERT_EQ(pool->GetObject(&kEffect, field->transform()), go);
    RunFor(0.3);
    EXPECT_TRUE(go->activeSelf());  // 0.6 s after the first use, 0.3 s into the second
    // Now 0.55 s into the second use, past the 0.5 s set by the builder, so the restarted timer
    // has fired.
    RunFor(0.25);
    EXPECT_FALSE(go->activeSelf());
}
