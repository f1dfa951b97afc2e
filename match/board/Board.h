#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ColorType.h"
#include "core/DROP_DIR.h"
#include "core/ItemType.h"
#include "core/PanelType.h"
#include "core/Prefab.h"
#include "core/Stage.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "match/board/BoardGrid.h"
#include "match/board/MatchDefine.h"
#include "match/board/SQR_DIR.h"
#include "match/panels/Panel.h"
#include "match/pieces/Item.h"

class BoardGrid;
class MatchManager;
class ItemManager;
class GravityDisplayer;
class IBoardHost;

// One cell of the 9 x 9 grid: its position, neighbours, piece, layer stack and the rule
// queries the refill, bursts, match rules and abilities ask. Column x and row y run 0..8
// with row 0 at the top (y grows downward); the scene's y grows upward, so a cell sits at
// local (0.72 x, -0.72 y, 0) in the game field. Cells are pooled objects made once by
// BoardGrid and re-initialised at every stage start.
class Board : public engine::Behaviour {
public:
    // the pooled cell template (its copies survive ObjectPool::Restore_All)
    static const Prefab& Template();

    MatchManager* MatchMgr = nullptr;
    ItemManager* ItemMgr = nullptr;
    int X = 0;
    int Y = 0;
    const Stage* m_CSD = nullptr;  // the stage being played, owned by the stage controller
    Panel* m_DefaultPanel = nullptr;  // the floor tile; not a layer
    std::vector<Panel*> m_ListPanel;  // the layer stack, bottom first
    Item* m_Item = nullptr;

    bool m_IsCreatorEmpty = false;
    bool m_IsCreatorFood = false;
    bool m_IsCreatorSprial = false;
    bool m_IsCreatorTimeBomb = false;
    bool m_IsCreatorFoodSprial = false;
    bool m_IsCreatorFoodTimeBomb = false;
    bool m_IsCreatorSprialTimeBomb = false;
    bool m_IsCreatorKey = false;
    bool m_IsCreatorKeyFood = false;
    bool m_IsCreatorKeyTimeBomb = false;

    bool m_IsWarpInBoard = false;
    Board* m_WarpOutBoard = nullptr;
    bool m_IsWarpOutBoard = false;
    Board* m_WarpInBoard = nullptr;

    bool m_IsConveyerBeltBoard = false;
    bool m_IsCakeBoard = false;
    bool m_IsJamBoard = false;
    bool m_IsRingBoard = false;

    // burst state
    ItemType m_NextItemType = ItemType::None;
    bool m_isMatchBrust = false;
    bool m_ItemBrusting = false;
    bool m_PanelBrusting = false;
    int m_PanelBrusting_Ctn = 0;

    // drop, refill and arrow state
    bool m_DropAnim = false;
    bool m_SideDrop = false;
    bool m_MatchingCheck = false;
    bool isListDrop = false;
    std::vector<DROP_DIR> PossibleDrop_Dirs;
    int SeleteDropIndex = 0;
    GravityDisplayer* m_GravityDisplayer = nullptr;
    Board* _drop = nullptr;
    bool IsCrtItemExist = false;
    bool IsTopDropPossible = true;
    Board* Side = nullptr;
    bool IsDropPossibleAll = true;
    int count = 0;
    int ChangeDropDirCount = 0;
    SQR_DIR Side_Dir = SQR_DIR::TOPLEFT;

    Item* CoveyerItem = nullptr;
    std::vector<Board*> List_Around;

    // score display state
    bool ScoreShowing = false;
    int m_BrustScore = 0;
    bool m_ItemScoreDelay = false;
    bool m_PanelScoreDelay = false;

    // ---- registries of the stage in play (class-wide, emptied when a stage is laid out)
    static inline std::vector<Board*> m_ListMagicColorBoard;
    static inline std::vector<Panel*> m_ListBottlePanel;
    static inline std::vector<Panel*> m_ListRingPanel;
    static inline int m_WarpCount = 0;
    static inline std::vector<Panel*> m_ListWarpPanel;
    static inline std::vector<Panel*> m_ListFoodArvPanel;
    static inline std::vector<Panel*> m_ListBearStartPanel;
    static inline std::vector<Panel*> m_ListConveyerBeltPanel;
    static inline bool isTutorialSeed = false;
    static inline std::vector<ColorType> List_Seed;

    // ---- grid and neighbours (none past the grid edge; holes are cells like any other)
    BoardGrid* m_Grid = nullptr;
    int Index() const { return X + MatchDefine::MaxX * Y; }
    bool Equals(const Board* other) const { return other && other->X == X && other->Y == Y; }
    engine::Vector3 GetBoardPos() const;

    // the neighbours are looked up once, when the grid is made (LinkNeighbours)
    Board* Top() const { return m_Near[(int)SQR_DIR::TOP]; }
    Board* Bottom() const { return m_Near[(int)SQR_DIR::BOTTOM]; }
    Board* Left() const { return m_Near[(int)SQR_DIR::LEFT]; }
    Board* Right() const { return m_Near[(int)SQR_DIR::RIGHT]; }
    Board* TopLeft() const { return m_Near[(int)SQR_DIR::TOPLEFT]; }
    Board* TopRight() const { return m_Near[(int)SQR_DIR::TOPRIGHT]; }
    Board* BottomLeft() const { return m_Near[(int)SQR_DIR::BOTTOMLEFT]; }
    Board* BottomRight() const { return m_Near[(int)SQR_DIR::BOTTOMRIGHT]; }
    Board* operator[](SQR_DIR dir) const { return (unsigned)dir < 9u ? m_Near[(int)dir] : nullptr; }
    Board* operator[](DROP_DIR dir) const {
        // U, D, L, R are TOP, BOTTOM, LEFT, RIGHT one on
        return (unsigned)dir < 4u ? m_Near[(int)dir + 1] : nullptr;
    }
    // 0 top, 1 bottom, 2 right, 3 left (right before left, unlike DROP_DIR)
    Board* operator[](int i) const;

    // this cell, then each next cell toward dir up to the edge; at most rimit cells when > 0
    std::vector<Board*> GetBoardDir(SQR_DIR dir, int rimit) const;
    // the cells of the square of the given range around this one, row by row from the top
    std::vector<Board*> GetBoardAround(int range, bool onlyboundary) const;
    // the same around the 2 x 2 block whose top-left cell is this one
    std::vector<Board*> GetBoardAround2X2(int range, bool onlyboundary) const;

    // the current drop direction (the first of the list at Init)
    DROP_DIR Drop_Dir() const {
        if (SeleteDropIndex < 0 || SeleteDropIndex >= (int)PossibleDrop_Dirs.size()) return DROP_DIR::U;
        return PossibleDrop_Dirs[(size_t)SeleteDropIndex];
    }
    void SetDrop_Dir(DROP_DIR dir);

    // ---- set-up and tear-down
    void Init(int x, int y, const Stage& stage);
    Panel* DefaultPanel(PanelType type, int def, int val, const std::optional<std::string>& addInfo);
    Panel* GenPanel(PanelType type, int def, int val, const std::optional<std::string>& addInfo);
    Panel* GenSpecialPanel(PanelType type, int def, int val, const std::optional<std::string>& addInfo);
    static void AddMgrVarClear();
    static void SpecialPanelDestory();
    void ItemDestroy();
    void PanelDestroy();
    void PanelDestroy(PanelType type);
    void PanelDestroy(Panel* panel);

    // depth of a layer of kind t relative to its cell: positive kinds behind the piece,
    // the others (cages, creators) in front of it
    static float PanelDepth(PanelType t);

    // ---- lookups
    Panel* GetPanel(PanelType type) const;
    template <class T>
    T* GetPanel() const {
        for (Panel* p : m_ListPanel)
            if (auto* t = dynamic_cast<T*>(p)) return t;
        return nullptr;
    }
    bool HasCandyBarPanel() const;
    Panel* GetConveyerBeltPanel() const;

    // ---- drop graph and refill (BoardDrop.cpp) --------------------------------------------
    // Each cell receives falling pieces from one side at a time (Drop_Dir, one of
    // PossibleDrop_Dirs). The refill pass runs GravityDropItemRow from every drop start
    // (BoardGrid::GravityDrop) upstream; a pass moves each piece at most one cell. Every walk
    // over the graph is bounded: a loop in a stage's directions ends the walk, never hangs it.
    //
    // the neighbour in each possible direction, in list order (entries may be none)
    std::vector<Board*> Drops() const;
    // the direct source: the neighbour in the current direction
    Board* Drop() const;
    // the cells beside the direct source, as seen along the flow
    Board* DropLeft() const;
    Board* DropRight() const;
    // side neighbours (top, bottom, right, left) that receive from this cell, both not fixed
    std::vector<Board*> DropReference() const;
    // the same receivers without the fixed test, leaving out creator-empty cells
    std::vector<Board*> GravityReference() const;
    // the upstream cell a refill takes from: a warp exit's entrance, else the source with
    // holes walked through
    Board* GetDropBoard() const;
    // unit vector toward the source, in the field's axes (y up)
    engine::Vector3 GetDropVector() const;
    // one cell along the flow, out of a warp's mouth (with a little depth)
    engine::Vector3 GetWarpDropVector() const;
    // nothing downstream can take a piece arriving here: its fall ends here
    bool CheckLastDrop() const;
    // one refill step of this cell; pb is the downstream cell that asked (none at a drop
    // start); true when this cell can pass a piece on
    bool GravityDropItemRow(Board* pb);
    // some cell the refill walk from this start would go up to is waiting for a piece (a
    // walk whose line has none changes nothing; this follows the same line, more loosely)
    bool DropLineWaits() const;
    // multi-direction cells: re-pick the current direction, preferring a source that can supply
    void ChangeDropDir();
    // a diagonal source for this cell, alternating sides; none when neither qualifies
    Board* SideDrop();
    // s is one of the sources of one of this cell's sources
    bool IsCheckDropLine(const Board* s) const;
    // the cell carries a hole layer
    bool HasEmptyPanel() const;
    // the cell lies on a spawn line: its column flag, and its row flag on stages with gravity
    bool IsSpawnLine(const Stage::Mask& column, const Stage::RowMask& row) const;

    // moves from's piece into this cell and starts its fall
    void ItemDrop(Board* from, bool side);
    // the fall of this cell's own piece to the cell centre
    void ItemDropAnim(bool create, bool side);
    // a new piece at an entry cell (on the default spawn line); true when one was made
    bool TopSpawnItem();
    // a new piece fed from top: a warp passage, a creator-empty cell or a creator layer
    bool CreatorSpawnItem(Board* top);
    bool CreatorSpawnItem_Side(Board* side);
    // a warp passage: this exit gets a copy of the entrance's piece, which leaves the entrance
    void WarpOutItemCreate(Board* top);
    void WarpInItemDestroy(Board* top);

private:
    bool CheckLastDropWalk(unsigned walk) const;
    static bool CheckLastDropReceiver(const Board* r, unsigned walk);
    void OnDropArrive();
    // the walk a refill pass (or a last-drop test) is on: a cell met twice in one walk closes
    // a loop
    static inline unsigned s_DropWalk = 0;
    unsigned m_DropWalk = 0;
    static inline unsigned s_LastDropWalk = 0;
    mutable unsigned m_LastDropWalk = 0;

public:
    // ---- end of drop graph and refill -----------------------------------------------------

    // ---- burst path (BoardBurst.cpp) ------------------------------------------------------
    // Every hit on the board goes through its cell: the piece first, then the top layer that
    // can take a hit, then the side neighbours that react. A hit returns nothing: each
    // finished hit puts the step machine back into Matching (IBoardHost::SetStepMatching),
    // and the busy flags (m_ItemBrusting, m_PanelBrusting, m_PanelBrusting_Ctn) keep a second
    // hit off the same piece or layer while one runs.
    //
    // hit the cell; with rangebrust and a positive delay the hit waits on a tween interval
    // (the cell is not reserved meanwhile), otherwise the hit starts now and waits delay itself
    void Brust(bool rangebrust, float delay, bool sound, bool comboscore);
    // consume the piece in a combination (partner -1: without its own ability)
    void CombineBrust(ItemType partner);
    // collect the piece whole (food at its exit)
    void Take();
    // hit the top layer that can take it; arroundRoot is the neighbour whose burst caused it
    void PanelBrust(Board* arroundRoot);
    // hit the four side neighbours that react to bursts
    void AroundBrust();
    // a new piece on the cell (the old one reported and removed); falling: it grows in one
    // cell upstream and waits for its fall; score: its creation score is shown
    Item* GenItem(ItemType type, ColorType color, int val, bool falling, bool score, bool copy);
    // a new piece set up for this cell and placed on it, not the cell's piece (flying copies)
    Item* CreateItem(ItemType type, ColorType color);
    // a burst mystery piece turns into one of its weighted outcomes (MysteryItemType order):
    // a piece of its colour, a piece under a cage, or a block in its place
    void MysteryChange(ColorType color);
    // the outcome index drawn from the stage's weight row; on a belt cell only the outcomes
    // that make a piece alone take part; -1 when the row has no weight to draw from
    int MysteryDraw() const;
    // puts outcome index (0 to 20) on the cell; anything else is an ordinary piece
    void MysteryApply(int index, ColorType color);
    static constexpr float MysteryChangeTime = 0.2f;
    void JamPanelCreate(float delay);
    // jam along a line shot: lays it when possible; whether the shot goes on
    bool JamPanelCreateCountinue(bool jam);
    bool IsJamPanelPossible() const;
    // the cell's summed score shows once its piece and panel hits have added theirs
    void ShowSore_Init(Board* at, ColorType color);

    // delayed hits and jam not started yet
    int m_BrustWaiting = 0;
    // hits, falls or delayed hits of the cell under way: what the Matching step waits for
    // before the board counts as still
    bool IsBrustBusy() const;

private:
    engine::Routine Co_Brust(float delay, bool sound, bool comboscore);
    engine::Routine Co_ItemBrustComplete(Item* item, uint64_t use);
    engine::Routine Co_PanelBrustComplete(Panel* panel);
    engine::Routine Co_ShowScore(Board* at, ColorType color);
    engine::Routine Co_Take(Item* item, uint64_t use);
    engine::Routine Co_JamPanelCreate(float delay);
    void StartItemBrust(Item* item, bool hitPanel, std::function<void(Item::Complete)> run, bool comboscore);
    void LayJam();
    IBoardHost* Host() const;

public:
    // ---- end of burst path ------------------------------------------------------------------

    // ---- rule queries (a piece flag reads false without a piece)
    bool IsItemExist() const { return m_Item != nullptr; }
    bool IsItemMatch() const { return m_Item && m_Item->Match; }
    bool IsItemSwitch() const { return m_Item && m_Item->Switch; }
    bool IsItemDrop() const { return m_Item && m_Item->Drop; }
    bool IsItemBrust() const { return m_Item && m_Item->m_Brust; }
    bool IsItemArountBrust() const { return m_Item && m_Item->ArountBrust; }
    bool IsItemHaveNextItem() const { return m_Item && m_Item->HaveNextItem; }

    // every layer allows it (true with no layers)
    bool IsPanelItemExist() const { return All(&Panel::ItemExist); }
    bool IsPanelItemDrop() const { return All(&Panel::ItemDrop); }
    bool IsPanelItemMatch() const { return All(&Panel::ItemMatch); }
    bool IsPanelItemSwitch() const { return All(&Panel::ItemSwitch); }
    bool IsPanelItemBrust() const { return All(&Panel::ItemBrust); }
    bool IsPanelBrust() const { return All(&Panel::PanelBrust); }
    bool IsPanelDestory() const { return All(&Panel::PanelDestroy); }
    // some layer has it (false with no layers)
    bool IsPanelArountBrust() const { return Any(&Panel::ArountBrust); }
    bool IsPanelTogetherMission() const { return Any(&Panel::TogetherMission); }

    bool IsPanelCage() const;
    bool IsPanelFixed() const;
    bool IsPanelNeverMission() const;
    bool IsPanelBrustDestroy() const;
    bool IsNowPanelBrust() const;
    bool IsNowItemEmpty() const { return !m_Item && IsPanelItemExist(); }
    bool IsNowItemMatch() const { return IsItemMatch() && IsPanelItemMatch(); }
    bool IsNowItemSwitch() const { return IsItemSwitch() && IsPanelItemSwitch(); }
    bool IsNowMatchSwitch() const { return IsItemMatch() && IsNowItemSwitch(); }
    bool IsNowItemBrust() const { return m_Item && IsPanelItemBrust() && IsItemBrust() && !m_ItemBrusting; }
    bool IsNowPanelBrustDestroy() const { return IsPanelBrustDestroy() && !m_PanelBrusting; }
    bool IsNowBoardBrust() const { return IsNowItemBrust() || (IsPanelBrustDestroy() && !m_PanelBrusting); }
    bool IsNowItemDrop() const;
    // an ordinary piece the layers let be and burst, neither bursting nor falling (the cells
    // bonus time and the ghost turn into other pieces)
    bool IsNowNormalItem() const {
        return m_Item && m_Item->m_ItemType == ItemType::Normal && IsPanelItemExist() && IsPanelItemBrust() &&
               !m_ItemBrusting && !m_DropAnim;
    }
    bool IsCondItemDrop() const;

    // ---- match searches (BoardMatch.cpp) ------------------------------------------------
    // A cell joins a match of a colour when it exists, its piece may match here
    // (IsNowItemMatch), it is neither bursting nor falling, and the piece has that colour (a
    // colourless piece never joins). The lists never hold the searching cell itself.
    static bool FindMatches_Color_Check(ColorType color, const Board* cell);
    // appends the joinable cells from the neighbour toward dir on, up to the first that is not
    void FindMatches_Dir_Recursive(ColorType color, std::vector<Board*>& list, SQR_DIR dir) const;
    // LEFT then RIGHT (TOP then BOTTOM) with this piece's colour; empty unless at least 2
    std::vector<Board*> FindMatchesHorizontal() const;
    std::vector<Board*> FindMatchesVertical() const;
    // the square of this cell, its right (left) and lower (upper) neighbour and the diagonal:
    // true and its other 3 cells appended when all join, else false and the list emptied
    bool FindMatches2X2(bool right, bool bottom, ColorType color, std::vector<Board*>& list) const;
    // the four squares in the order (right, down), (left, down), (right, up), (left, up)
    bool FindMatches2X2(ColorType color, std::vector<Board*>& list) const;
    std::vector<Board*> FindMatches2X2() const;
    // the swap and shuffle test: the row and column walks that found at least `matches`
    // cells, then the first square; each cell once. Non-empty for matches = 2 means the
    // piece here stands in a line of three or a 2 x 2 square.
    std::vector<Board*> FindMatchesAround(int matches) const;
    // counts of the walks without building lists (the possible-move test)
    int CountMatches_Dir(ColorType color, SQR_DIR dir) const;
    // ---- end of match searches ------------------------------------------------------------

    void OnDestroy() override;

    // the eight neighbours from the grid, none past its edge (BoardGrid::Create, once all
    // its cells exist)
    void LinkNeighbours();

private:
    Board* At(int x, int y) const { return m_Grid ? m_Grid->GetBoard(x, y) : nullptr; }
    Board* m_Near[9] = {};  // by SQR_DIR; NONE stays none
    bool All(bool Panel::*flag) const;
    bool Any(bool Panel::*flag) const;
    bool WarpPassUsedUp() const;
    void PlaceLayer(Panel* p, PanelType type, engine::Vector3 offset = {0, 0, 0}, float rotation = 0);
    Board* FirstCellWithPanel(PanelType type, int value) const;
    static void ClearRegistries();
};
