/*
 * Plays one stage of the game without a window and reports it as JSON Lines. ParseArgs turns the
 * command line into Options; RunStage builds an Engine, loads the stage scene, then repeats one
 * cycle: step frames until the board waits, play the next planned action or one from ChooseMove,
 * and print the outcome. Session offers the same start-up to callers that step frames themselves.
 * The game is reached through static instances and process-wide settings, so only one Engine may
 * be alive at a time.
 */
#include "tools/sim/SimRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/JsonMapper.h"
#include "core/PrefKeys.h"
#include "core/SecurityPlayerPrefs.h"
#include "engine/App.h"
#include "engine/Clock.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SpriteAtlas.h"
#include "engine/Time.h"
#include "game/GameScenes.h"
#include "match/board/Board.h"
#include "match/panels/Panel.h"
#include "match/pieces/Item.h"
#include "match/stage/MatchManager.h"
#include "match/stage/MissionManager.h"
#include "match/stage/StageScene.h"
#include "tools/sim/SpriteSizes.h"
#include "ui/popups/Popup_Manager.h"
#include "ui/popups/TimeMachinePop.h"
#include "ui/screens/UI_ThreeMatch.h"

#ifndef QUILLABY_DATA_DIR
#define QUILLABY_DATA_DIR "data"
#endif

namespace sim {

namespace {

bool AllDigits(const std::string& s);

// Digits only: strtoll alone would take " 1", "+1" and "-0" too.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    // Eighteen digits stay below 10^18, which fits a long long, so strtoll cannot overflow.
    // Leading zeros count towards the eighteen. out is left alone on failure.
    if (!AllDigits(s) || s.size() > 18) return false;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

bool AllDigits(const std::string& s) {
    // The empty string is refused explicitly, because all_of is true for an empty range; that is
    // what makes a blank field such as "1,,2,3" fail.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Cuts at the last slash and then at the first dot, so "stages/12.old.json" gives "12".
std::string Name(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = base.find('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

template <class E>
std::string Quoted(E value) {
    return "\"" + JsonMapper::EnumName(value) + "\"";
}

// The same count field is printed under either key: "count" in the start line and "left" in the
// move lines. Without a mission manager the list is empty.
std::string GoalsJson(MatchManager* mm, const char* countKey) {
    std::string s = "[";
    MissionManager* mi = mm->m_MissionMgr;
    if (mi)
        for (size_t i = 0; i < mi->List_MsInfo_PC.size(); ++i) {
            const MissionInfo& m = mi->List_MsInfo_PC[i];
            if (i) s += ",";
            s += "{\"type\":" + Quoted(m.type) + ",\"kind\":" + Quoted(m.kind) + ",\"" + countKey +
                 "\":" + std::to_string(m.count) + "}";
        }
    return s + "]";
}

// the board waits for the player
bool Waiting(MatchManager* mm) {
    // isSwitching is tested on its own, so a swap still under way does not pass as waiting even
    // while the step type reads Wait.
    return mm->m_MatchState == MatchState::Playing && mm->m_StepType == StepType::Wait && mm->m_Step &&
           !mm->isSwitching;
}

// the stage has been decided: clear (bonus time or after) or fail
bool Decided(MatchManager* mm) {
    MatchState s = mm->m_MatchState;
    return s == MatchState::BonusTime || s == MatchState::GameClear || s == MatchState::GameFail;
}

// Only reads the board, so it can describe a hang without altering it. A busy cell prints its
// index, then position and states in brackets, as in "12(3,1 falling)".
std::string BusyReport(MatchManager* mm) {
    std::ostringstream o;
    o << "step " << JsonMapper::EnumName(mm->m_StepType) << ", state " << JsonMapper::EnumName(mm->m_MatchState)
      << (mm->isSwitching ? ", swapping" : "") << (mm->SpecialEffect ? ", special effect" : "") << "; busy cells:";
    int n = 0;
    for (Board* b : mm->m_ListBoard) {
        if (!b->IsBrustBusy() && !b->m_DropAnim) continue;
        o << " " << b->Index() << "(" << b->X << "," << b->Y;
        if (b->m_ItemBrusting) o << " bursting";
        if (b->m_PanelBrusting_Ctn > 0) o << " panel x" << b->m_PanelBrusting_Ctn;
        if (b->m_DropAnim) o << " falling";
        if (b->m_BrustWaiting > 0) o << " waiting x" << b->m_BrustWaiting;
        o << ")";
        ++n;
    }
    if (!n) o << " none";
    return o.str();
}

// Plays the bonus time to the clear; false when it hangs. It makes progress while cascades
// settle (the step machine comes back to Clear) or score; on a board of few colours nearly
// every cascade makes a special piece that bursts into the next one, so it can run long.
template <class StepFrame>
bool PlayBonusTime(MatchManager* mm, StepFrame& stepFrame) {
    // Two limits apply: kMaxFramesPerMove frames in a row without progress, and kMaxBonusFrames in
    // total, which stops a bonus time that keeps scoring without end.
    int sinceProgress = 0;
    int score = mm->GameScore;
    StepType step = mm->m_StepType;
    for (int i = 0; i < kMaxBonusFrames && sinceProgress < kMaxFramesPerMove; ++i) {
        if (mm->m_MatchState == MatchState::GameClear) return true;
        stepFrame();
        ++sinceProgress;
        // Only the change into Clear counts; a machine that stays in Clear frame after frame makes
        // no progress.
        bool settled = mm->m_StepType == StepType::Clear && step != StepType::Clear;
        if (settled || mm->GameScore != score) sinceProgress = 0;
        score = mm->GameScore;
        step = mm->m_StepType;
    }
    // The last permitted frame may have reached the clear after the test at the top of the loop.
    return mm->m_MatchState == MatchState::GameClear;
}

// the engine with a memory store, a fixed clock and the seed: what a test run uses
struct Engine {
    // The members are built before this body runs, so app already exists when the engine is reset.
    // Nearly everything set here is process-wide and must be undone in the destructor.
    explicit Engine(uint64_t seed) {
        engine::App::ResetEngine();
        engine::Screen::Reset();
        engine::Log::SetStderr(false);
        engine::Resources::SetDataDir(QUILLABY_DATA_DIR);
        // the sprites' sizes as the build read them from the same folder: no SVG opened
        size_t sizes = 0;
        const engine::SpriteAtlas::KnownSize* table = KnownSpriteSizes(sizes);
        engine::SpriteAtlas::UseKnownSizes(QUILLABY_DATA_DIR, table, sizes);
        prefs = std::make_shared<engine::MemoryPrefsStore>();
        engine::PlayerPrefs::SetStore(prefs);
        // the store dies with the run: no key derivation for it
        SecurityPlayerPrefs::SetClearEntries(true);
        clock = std::make_shared<engine::ManualClock>();
        // The same start time in each run keeps code that reads the clock from making two runs
        // with one seed differ.
        clock->SetLocal(2026, 3, 14, 10, 0, 0);
        engine::Clock::SetSource(clock);
        engine::Random::InitState(seed);
        GameScenes::RegisterAll();
        GameScenes::SetStageOnly(true);
    }
    // The body runs before the members are destroyed, so the store and the clock still exist while
    // the static settings let go of them. A setting added to the constructor needs its counterpart
    // here.
    ~Engine() {
        engine::App::ResetEngine();
        engine::Clock::SetSource(nullptr);
        engine::PlayerPrefs::SetStore(nullptr);
        SecurityPlayerPrefs::SetClearEntries(false);
        GameScenes::SetStageOnly(false);
        engine::SpriteAtlas::UseKnownSizes("", nullptr, 0);
    }
    engine::App app;
    std::shared_ptr<engine::MemoryPrefsStore> prefs;
    std::shared_ptr<engine::ManualClock> clock;
};

// With a null stream the lines are dropped, which is how RunQuiet stays silent. Callers still
// build the text first, board included.
struct Printer {
    std::ostream* out = nullptr;
    void Line(const std::string& s) {
        if (out) *out << s << "\n";
    }
};

// every booster unlocked and plenty of each, as a player far along the map
void OwnEveryBooster() {
    auto* gm = GameManager::Instance;
    if (!gm) return;
    auto& owned = gm->m_GameData.MyItemCnt;
    owned.assign(4, 99);
    // Count and cover are each written to both the saved keys and the loaded game data, so the two
    // agree whichever one is read.
    for (int i = 0; i < 4; ++i) {
        Keys::MyItem(i).Set(99);
        Keys::ItemCovers(i).Set(false);
        gm->m_GameData.CashItemCover[i] = false;
    }
    // The stage is already set up by now, so a HUD that exists is brought in line by hand, after
    // the counts it is to show are in place.
    if (auto* hud = UI_ThreeMatch::Instance) {
        for (auto* cover : hud->CashItemCovers)
            if (cover) cover->SetActive(false);
        for (int i = 0; i < 4; ++i) hud->CashItemUpdate(i);
    }
}

// A cell counts when its piece or one of its panels has an enabled collider on an object active in
// the hierarchy. An empty cell can therefore still be pressable through a panel.
bool Pressable(Board* cell) {
    auto live = [](engine::GameObject* g) {
        auto* c = g ? g->GetComponent<engine::Collider2D>() : nullptr;
        return c && c->enabled() && g->activeInHierarchy();
    };
    if (cell->m_Item && live(cell->m_Item->gameObject)) return true;
    for (Panel* p : cell->m_ListPanel)
        if (live(p->gameObject)) return true;
    return false;
}

// The order of the names is binding: the index selects the owned count and, plus one, the HUD
// button. "hammer" is 0 and uses CashItem1; "timemachine" is 3 and uses CashItem4.
int BoosterIndex(const std::string& name) {
    static const char* const kNames[4] = {"hammer", "crossbomb", "thunder", "timemachine"};
    for (int i = 0; i < 4; ++i)
        if (name == kNames[i]) return i;
    return -1;
}

// The booster through the HUD's own path: its button, then the cell's press (or the time
// machine's popup and its apply button); false when the board did not settle afterwards.
template <class RunUntil>
bool UseBooster(MatchManager* mm, const BoosterUse& use, RunUntil& runUntil, bool& used) {
    // The return value and used answer different questions. A missing HUD or button returns true
    // with used untouched, so the run goes on and the move is reported as not accepted; false is
    // kept for a wait that ran out.
    auto* hud = UI_ThreeMatch::Instance;
    auto* pm = Popup_Manager::instance;
    int i = BoosterIndex(use.name);
    if (!hud || i < 0) return true;
    auto* gm = GameManager::Instance;
    int before = gm ? gm->m_GameData.MyItemCnt[i] : 0;
    // the HUD's buttons wait for the popups: the goal popup the run skipped goes first
    if (pm && (pm->IsOpen() || pm->IsShowPending())) {
        // A show still pending is waited out first, so that its popup is already open when the
        // loop below closes them all.
        if (!runUntil([&] { return !pm->IsShowPending(); })) return false;
        while (pm->IsOpen()) pm->Popup_Pop();
        if (!runUntil([&] { return !pm->IsOpen() && !pm->IsShowPending() && (!gm || gm->m_isTouch); })) return false;
    }
    engine::Transform* button = hud->transform()->Find("Bottom_Anchor/CashItem" + std::to_string(i + 1));
    if (!button) return true;
    hud->ButtonClick(button->gameObject);
    // The time machine has no target cell. Its popup must be on show and its buttons live before
    // the apply call, and each wait has its own frame limit.
    if (i == 3) {
        if (!runUntil([&] { return pm && pm->IsShowing(46) && !pm->IsShowPending(); })) return false;
        auto* pop = pm->popup_list[46] ? pm->popup_list[46]->GetComponent<TimeMachinePop>() : nullptr;
        if (!runUntil([&] { return !pop || pop->ButtonsLive(); })) return false;
        if (pop) pop->ApplyTimeMachine();
    } else if (hud->SelectCashItem == (UI_ThreeMatch::CashItem)i) {
        // a press reaches the booster where a piece or a hittable layer takes it, as in the window
        if (Board* cell = mm->GetBoard(use.x, use.y); cell && Pressable(cell)) mm->CashItemUse(cell);
        // a tap the booster cannot take (the thunder on an empty cell) puts it away again
        if (!hud->BoosterBusy()) hud->CashItemSelect(-1);
    }
    if (!runUntil([&] {
            if (hud->BoosterBusy() || (pm && (pm->IsOpen() || pm->IsShowPending())) || mm->isSwitching) return false;
            // the hit has started but may not have reached the step machine yet
            for (Board* b : mm->m_ListBoard)
                if (b->IsBrustBusy() || b->m_DropAnim) return false;
            return Waiting(mm) || Decided(mm);
        }))
        return false;
    // A drop in the owned count is the proof of use; a tap the booster did not take leaves the
    // count as it was.
    used = gm && gm->m_GameData.MyItemCnt[i] < before;
    return true;
}

// Returns 2 when the stage cannot be loaded or set up, otherwise 0. A hang also returns 0 and
// shows as the result "stopped" with a message on err. A null out silences the JSON, and framesRun
// may be null.
int RunStage(const Options& o, std::ostream* out, std::ostream& err, int64_t* framesRun, bool endProcess) {
    // the stage must load before anything runs
    std::optional<Stage> record;
    std::string loadWhy;
    if (o.isFile) record = DataManager::LoadStageFile(o.stage, loadWhy);
    {
        // A numbered stage is looked up in the data folder, which the Engine constructor sets. The
        // inner block ends this engine before the real one is built; otherwise its destructor
        // would wipe the settings of its successor.
        Engine probe(o.seed);
        if (!o.isFile) record = DataManager::LoadStage(o.stageNumber, 0, loadWhy);
    }
    // The record serves only as this check; the scene is told which stage to play through
    // SetPlayStage.
    if (!record) {
        err << "quillaby-sim: stage " << o.stage << " does not load: " << loadWhy << "\n";
        return 2;
    }

    Engine eng(o.seed);
    // The choice is static, so it is set for this one load and reset straight after, before it can
    // affect another.
    StageScene::SetPlayStage(o.stage);
    engine::SceneManager::LoadSceneNow(GameScenes::kGame);
    StageScene::SetPlayStage("");
    Printer p{out};
    MatchManager* mm = MatchManager::Instance;
    auto stepFrame = [&] { eng.app.Step(); };
    // start-up, then the stage's set-up; the goal popup closes at once
    for (int i = 0; i < kMaxFramesPerMove && !(mm && mm->IsSetupDone()); ++i) {
        stepFrame();
        mm = MatchManager::Instance;
    }
    if (!mm || !mm->IsSetupDone()) {
        err << "quillaby-sim: the stage was not set up\n";
        return 2;
    }
    // Printed frame counts start at zero here, after the set-up. The figure handed back through
    // framesRun includes the start-up frames.
    const int64_t frame0 = eng.app.frame();
    auto frames = [&] { return eng.app.frame() - frame0; };
    mm->MissionPopClosed();
    p.Line("{\"event\":\"start\",\"stage\":" + std::to_string(o.stageNumber) + ",\"seed\":" + std::to_string(o.seed) +
           ",\"moveLimit\":" + std::to_string(mm->m_CSD.limit_Move) + ",\"goals\":" + GoalsJson(mm, "count") +
           ",\"board\":" + BoardJson(mm) + "}");

    // the sim's player has cleared enough to own and use every booster
    std::vector<Action> plan = o.actions;
    if (plan.empty())
        for (const Swap& sw : o.swaps) plan.push_back({false, sw, {}});
    // Done at most once, and only when the plan has a booster, so a run of swaps alone leaves the
    // player's data untouched.
    for (const Action& a : plan)
        if (a.isBooster) {
            OwnEveryBooster();
            break;
        }
    std::string result = "stopped";
    int moves = 0, used = 0;
    size_t nextSwap = 0;
    // Tests before each step, so a condition that already holds costs no frame. The final call
    // covers the state after the last step.
    auto runUntil = [&](auto pred) {
        for (int i = 0; i < kMaxFramesPerMove; ++i) {
            if (pred()) return true;
            stepFrame();
        }
        return pred();
    };
    bool hung = false;
    // Each pass plays one action from a settled board. It ends on a hang, a decided stage, the
    // move limit or when nothing is left to play.
    for (;;) {
        if (!runUntil([&] { return Waiting(mm) || Decided(mm); })) {
            hung = true;
            break;
        }
        if (Decided(mm)) break;
        // A negative limit means none; 0 prints the start and end lines without a move.
        if (o.maxMoves >= 0 && moves >= o.maxMoves) break;
        std::optional<Swap> swap;
        if (nextSwap < plan.size() && plan[nextSwap].isBooster) {
            const BoosterUse& use = plan[nextSwap++].booster;
            // Counts every attempt, refused ones too, so the printed n follows the plan. movesUsed
            // in the end line counts accepted swaps only.
            ++moves;
            bool used = false;
            if (!UseBooster(mm, use, runUntil, used)) {
                hung = true;
                break;
            }
            std::string cell = use.x < 0 ? "null" : "[" + std::to_string(use.x) + "," + std::to_string(use.y) + "]";
            p.Line("{\"event\":\"move\",\"n\":" + std::to_string(moves) + ",\"booster\":\"" + use.name +
                   "\",\"cell\":" + cell + ",\"accepted\":" + (used ? "true" : "false") + ",\"movesLeft\":" +
                   std::to_string(mm->m_CSD.limit_Move) + ",\"score\":" + std::to_string(mm->GameScore) +
                   ",\"goals\":" + GoalsJson(mm, "left") + ",\"board\":" + BoardJson(mm) +
                   ",\"frames\":" + std::to_string(frames()) + "}");
            continue;
        }
        // Given actions come first; autoplay takes over once they have run out. Without it, or
        // when ChooseMove finds nothing, swap stays empty and the loop ends.
        if (nextSwap < plan.size()) swap = plan[nextSwap++].swap;
        else if (o.autoplay) swap = ChooseMove(mm);
        if (!swap) break;
        ++moves;
        Board* a = mm->GetBoard((*swap)[0], (*swap)[1]);
        Board* b = mm->GetBoard((*swap)[2], (*swap)[3]);
        // StartSwitching's effect is read from this counter: if it has not changed, no swap began
        // and there is nothing to wait for. An empty cell or one off the board ends the same way,
        // as a move not accepted.
        int before = mm->m_SwapCount;
        if (a && b && a->m_Item && b->m_Item) {
            Item::Swap_A = a->m_Item;
            Item::Swap_B = b->m_Item;
            mm->StartSwitching(a->m_Item, b->m_Item);
        }
        bool started = mm->m_SwapCount != before;
        if (started && !runUntil([&] { return !mm->isSwitching && (Waiting(mm) || Decided(mm)); })) {
            hung = true;
            break;
        }
        // The flag may still hold the answer to an earlier swap, so it is believed only when this
        // one started.
        bool accepted = started && mm->m_LastSwapAccepted;
        if (accepted) ++used;
        const Swap& s = *swap;
        p.Line("{\"event\":\"move\",\"n\":" + std::to_string(moves) + ",\"swap\":[" + std::to_string(s[0]) + "," +
               std::to_string(s[1]) + "," + std::to_string(s[2]) + "," + std::to_string(s[3]) +
               "],\"accepted\":" + (accepted ? "true" : "false") + ",\"movesLeft\":" +
               std::to_string(mm->m_CSD.limit_Move) + ",\"score\":" + std::to_string(mm->GameScore) +
               ",\"goals\":" + GoalsJson(mm, "left") + ",\"board\":" + BoardJson(mm) +
               ",\"frames\":" + std::to_string(frames()) + "}");
    }
    bool bonusHung = false;
    // A failed stage has no bonus time to play. If the bonus time hangs, the result stays
    // "stopped".
    if (!hung && Decided(mm)) {
        // a clear plays its bonus time to the end
        if (mm->m_MatchState != MatchState::GameFail && !PlayBonusTime(mm, stepFrame))
            bonusHung = true;
        else
            result = mm->m_MatchState == MatchState::GameClear ? "clear" : "fail";
    }
    if (hung) err << "quillaby-sim: move " << moves << " did not settle in " << kMaxFramesPerMove << " frames: " << BusyReport(mm) << "\n";
    if (bonusHung)
        err << "quillaby-sim: the bonus time after move " << moves << " went " << kMaxFramesPerMove
            << " frames without a settle or a point, or past " << kMaxBonusFrames << " frames: " << BusyReport(mm) << "\n";
    // Fail type and stars are read only for the result they belong to; other endings print the
    // None type and 0 stars.
    FailType why = result == "fail" && mm->m_MissionMgr ? mm->m_MissionMgr->m_FailType : FailType::None;
    int stars = result == "clear" ? mm->m_ResultStars : 0;
    p.Line("{\"event\":\"end\",\"result\":\"" + result + "\",\"failType\":" + Quoted(why) +
           ",\"movesUsed\":" + std::to_string(used) + ",\"score\":" + std::to_string(mm->GameScore) +
           ",\"stars\":" + std::to_string(stars) + ",\"frames\":" + std::to_string(frames()) + "}");
    if (framesRun) *framesRun = eng.app.frame();
    if (endProcess) {
        // the process ends with the run: tearing the scene down would cost more than its start
        if (out) out->flush();
        // _Exit runs no destructors and flushes no streams, so both C++ streams and the C ones are
        // flushed by hand first. The Engine destructor does not run on this path.
        err.flush();
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}

}  // namespace

// The ranges and names in this text repeat the checks in ParseArgs, so a change to one needs the
// other.
std::string Usage() {
    return "usage: quillaby-sim --stage N|FILE [--seed S] [--swap X1,Y1,X2,Y2]... [--booster NAME[,X,Y]]... "
           "[--autoplay] [--max-moves N]\n"
           "  --stage N|FILE      the stage to play: a number of the shipped stages or a stage file\n"
           "  --seed S            seed the game's random numbers (default 1)\n"
           "  --swap X1,Y1,X2,Y2  a swap of two side neighbours (cells from the top left, 0 to 8),\n"
           "                      played when the board waits; repeat for more\n"
           "  --booster NAME[,X,Y] a booster (hammer, crossbomb, thunder with a cell; timemachine\n"
           "                      without), applied when the board waits, in order with the swaps\n"
           "  --autoplay          after the given swaps, keep choosing moves until the stage ends\n"
           "  --max-moves N       stop after N moves\n"
           "  --help, --version   show this or the version and exit\n"
           "Prints JSON Lines on stdout: one start line, one line per move, one end line.\n";
}

// Returns an empty string on success, otherwise the message for the first bad argument; out may
// then be partly filled. Values are accepted as "--seed 5" and "--seed=5".
std::string ParseArgs(int argc, const char* const* argv, Options& out) {
    bool haveStage = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i], value;
        // The split is at the first equals sign, so "--stage=a=b" keeps "a=b" as its value.
        auto eq = arg.find('=');
        bool inlineValue = arg.rfind("--", 0) == 0 && eq != std::string::npos;
        std::string name = inlineValue ? arg.substr(0, eq) : arg;
        if (inlineValue) value = arg.substr(eq + 1);
        // The next argument is taken whatever it looks like: "--stage --autoplay" names a stage
        // file called "--autoplay". An inline value may be empty, which is why --stage tests for
        // that as well.
        auto take = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= argc) return false;
            value = argv[++i];
            return true;
        };
        long long n = 0;
        if (name == "--stage") {
            if (haveStage) return "--stage is given twice";
            if (!take() || value.empty()) return "--stage needs a stage number or a stage file";
            out.stage = value;
            out.isFile = !AllDigits(value);
            if (!out.isFile) {
                if (!ParseInt(value, 1, 99999, n)) return "--stage needs a stage number from 1 to 99999, not '" + value + "'";
                out.stageNumber = (int)n;
            } else {
                std::string base = Name(value);
                // A file named by digits lends its number to the start line, so "x/12.json"
                // reports stage 12 and "test.json" reports 0.
                out.stageNumber = AllDigits(base) && ParseInt(base, 0, 99999, n) ? (int)n : 0;
            }
            haveStage = true;
        } else if (name == "--seed") {
            if (!take() || !AllDigits(value)) return "--seed needs a whole number, not '" + value + "'";
            // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE
            // would reject a good seed.
            errno = 0;
            out.seed = std::strtoull(value.c_str(), nullptr, 10);
            if (errno == ERANGE) return "--seed needs a whole number below 2^64, not '" + value + "'";
        } else if (name == "--swap") {
            if (!take()) return "--swap needs X1,Y1,X2,Y2";
            Swap s{};
            // Split on every comma ourselves: getline drops a trailing empty field ("1,1,1,2,").
            if (std::count(value.begin(), value.end(), ',') != 3) return "--swap needs X1,Y1,X2,Y2, not '" + value + "'";
            size_t from = 0;
            for (int k = 0; k < 4; ++k) {
                size_t comma = value.find(',', from);
                std::string part = value.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
                if (!ParseInt(part, 0, 8, n)) return "--swap needs four cell numbers 0 to 8, not '" + value + "'";
                s[k] = (int)n;
                // After the fourth part comma is npos and this wraps to 0, but the loop has ended
                // and nothing reads it.
                from = comma + 1;
            }
            // The column and row distances must add up to 1: 3,4 to 3,5 gives 0 + 1 and passes, a
            // diagonal gives 2 and a cell with itself 0.
            if (std::abs(s[0] - s[2]) + std::abs(s[1] - s[3]) != 1)
                return "--swap needs two side neighbours, not '" + value + "'";
            out.swaps.push_back(s);
            // Stored in both lists: swaps alone in one, and in the other the order relative to the
            // boosters.
            out.actions.push_back({false, s, {}});
        } else if (name == "--booster") {
            if (!take()) return "--booster needs NAME or NAME,X,Y";
            BoosterUse use;
            size_t comma = value.find(',');
            use.name = value.substr(0, comma);
            int index = BoosterIndex(use.name);
            if (index < 0) return "--booster needs hammer, crossbomb, thunder or timemachine, not '" + value + "'";
            if (index == 3) {
                if (comma != std::string::npos) return "--booster timemachine takes no cell, not '" + value + "'";
            } else {
                // For "hammer,4,5" the rest is "4,5". A further comma, as in "4,5,6", leaves "5,6"
                // as the second part, which fails the digit test.
                std::string rest = comma == std::string::npos ? "" : value.substr(comma + 1);
                size_t second = rest.find(',');
                long long x = 0, y = 0;
                if (comma == std::string::npos || second == std::string::npos ||
                    !ParseInt(rest.substr(0, second), 0, 8, x) || !ParseInt(rest.substr(second + 1), 0, 8, y))
                    return "--booster " + use.name + " needs a cell X,Y of numbers 0 to 8, not '" + value + "'";
                use.x = (int)x;
                use.y = (int)y;
            }
            out.actions.push_back({true, {}, use});
        } else if (name == "--autoplay") {
            if (inlineValue) return "--autoplay takes no value";
            out.autoplay = true;
        } else if (name == "--max-moves") {
            if (!take() || !ParseInt(value, 0, 1000000, n)) return "--max-moves needs a whole number, not '" + value + "'";
            out.maxMoves = (int)n;
        } else if (name == "--help" || name == "-h" || name == "--version") {
            if (inlineValue) return name + " takes no value";
            (name == "--version" ? out.version : out.help) = true;
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    // Help and version need no stage, but a bad argument before or after them is still reported,
    // since the loop has read them all.
    if (out.help || out.version) return "";
    if (!haveStage) return "--stage is needed";
    return "";
}

// Cells come out in the order of m_ListBoard. A cell without a piece prints the None names, so
// each entry has the same fields.
std::string BoardJson(MatchManager* mm) {
    std::string s = "[";
    for (size_t i = 0; i < mm->m_ListBoard.size(); ++i) {
        Board* b = mm->m_ListBoard[i];
        if (i) s += ",";
        Item* it = b->m_Item;
        s += "{\"item\":" + Quoted(it ? it->m_ItemType : ItemType::None) +
             ",\"color\":" + Quoted(it ? it->m_Color : ColorType::None) + ",\"panels\":[";
        bool first = true;
        auto panel = [&](const Panel* p) {
            if (!first) s += ",";
            first = false;
            s += "{\"type\":" + Quoted(p->m_PanelType) + ",\"defence\":" + std::to_string(p->Defence) + "}";
        };
        // The panel list is walked from its end to its start, with the default panel last.
        for (auto r = b->m_ListPanel.rbegin(); r != b->m_ListPanel.rend(); ++r) panel(*r);
        if (b->m_DefaultPanel) panel(b->m_DefaultPanel);
        s += "]}";
    }
    return s + "]";
}

// Scores each swap of side neighbours and picks among the best. The board is left as it was found;
// the random sequence may move on.
std::optional<Swap> ChooseMove(MatchManager* mm) {
    MissionManager* mi = mm->m_MissionMgr;
    auto goalColour = [&](ColorType c) {
        if (!mi) return false;
        for (const MissionInfo& m : mi->List_MsInfo_PC)
            if (m.type == MissionType::OrderN && (int)m.kind == (int)c && m.count > 0) return true;
        return false;
    };
    // The worth of clearing one cell: a goal-coloured piece on a breakable panel, beside one panel
    // that a neighbouring burst breaks, gives 1 + 3 + 2 + 1 = 7.
    auto cellValue = [&](Board* b) {
        int v = 1;
        if (b->m_Item && goalColour(b->m_Item->m_Color)) v += 3;
        if (b->IsNowPanelBrust()) v += 2;
        for (SQR_DIR d : {SQR_DIR::TOP, SQR_DIR::BOTTOM, SQR_DIR::LEFT, SQR_DIR::RIGHT})
            if (Board* n = (*b)[d]; n && n->IsPanelArountBrust() && n->IsNowPanelBrust()) v += 1;
        return v;
    };
    std::vector<Swap> best;
    int bestValue = 0;
    for (Board* a : mm->m_ListBoard) {
        // Looking only right and down visits each pair of neighbours once.
        for (Board* b : {a->Right(), a->Bottom()}) {
            if (!b || !a->IsNowItemSwitch() || !b->IsNowItemSwitch()) continue;
            int value = 0;
            if (mm->IsPossibleCombin(a, b)) {
                // A combination gets a flat score and is not tried on the cells. A plain match
                // still wins if its cells add up to more.
                value = 30;
            } else {
                // the swap tried on the cells alone: nothing else moves
                std::swap(a->m_Item, b->m_Item);
                std::vector<Board*> cells;
                for (Board* at : {a, b}) {
                    std::vector<Board*> around = at->FindMatchesAround(2);
                    if (around.empty()) continue;
                    around.push_back(at);
                    // The moved piece is counted in, so a match of three adds nothing here, four
                    // adds 4 and five adds 8. Four ordinary cells thus score 4 + 4 = 8.
                    if (around.size() >= 4) value += 4 * ((int)around.size() - 3);
                    // Both ends of the swap can belong to matches, so a cell found twice is kept
                    // once.
                    for (Board* c : around)
                        if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
                }
                for (Board* c : cells) value += cellValue(c);
                // Undoes the trial swap; without it the search itself would rearrange the board.
                std::swap(a->m_Item, b->m_Item);
            }
            // A value of 0 means the swap makes no match. Equal scores join the list, and a higher
            // one empties it first.
            if (value <= 0 || value < bestValue) continue;
            if (value > bestValue) best.clear();
            bestValue = value;
            best.push_back({a->X, a->Y, b->X, b->Y});
        }
    }
    if (best.empty()) return std::nullopt;
    // Drawn from the generator the Engine seeded, and only on a tie. An extra or missing draw here
    // would shift the random numbers that follow, and so change runs for a given seed.
    return best[best.size() == 1 ? 0 : engine::Random::Range(0, (int)best.size())];
}

int Run(const Options& options, std::ostream& out, std::ostream& err, bool endProcess) {
    return RunStage(options, &out, err, nullptr, endProcess);
}

// Owns the Engine, so the process-wide settings last exactly as long as the Session.
struct Session::Impl {
    explicit Impl(uint64_t seed) : eng(seed) {}
    Engine eng;
};

// Follows the start-up of RunStage, but without checking first that the stage loads. If the set-up
// does not finish in time mm stays unset, so callers must test it before use.
Session::Session(const Options& o) : m(std::make_unique<Impl>(o.seed)) {
    StageScene::SetPlayStage(o.stage);
    engine::SceneManager::LoadSceneNow(GameScenes::kGame);
    StageScene::SetPlayStage("");
    for (int i = 0; i < kMaxFramesPerMove; ++i) {
        MatchManager* now = MatchManager::Instance;
        if (now && now->IsSetupDone()) {
            mm = now;
            break;
        }
        Step();
    }
    if (!mm) return;
    mm->MissionPopClosed();
    // Steps on to the first moment a move can be made; running out of frames is not reported.
    for (int i = 0; i < kMaxFramesPerMove && !Waiting(mm); ++i) Step();
}

// Defined here because unique_ptr needs the complete Impl to delete it.
Session::~Session() = default;
void Session::Step() { m->eng.app.Step(); }
int64_t Session::frame() const { return m->eng.app.frame(); }

// Messages go into a local stream that is dropped, so a stage that fails to load or set up shows
// only as 0 frames.
int64_t RunQuiet(const Options& options) {
    std::ostringstream err;
    int64_t frames = 0;
    RunStage(options, nullptr, err, &frames, false);
    return frames;
}

}  // namespace sim
