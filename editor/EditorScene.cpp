/*
 * Builds the editor scene in code from a layout in canvas units and a table of palette groups.
 * Build creates the widgets, hands their pointers to an EditorManager whose object is kept
 * inactive, and activates it last, when everything it reads is in place. The manager then makes
 * its grid cells by calling back into MakeCell. Palette entries become Comp components tied to
 * their group, while buttons and master toggles find the manager through EditorManager::Instance
 * when they are used. Register puts the scene under its name and adds the debug tools to the game
 * scene.
 */
#include "editor/EditorScene.h"

#include <functional>
#include <string>
#include <vector>

#include "core/JsonMapper.h"
#include "editor/Comp.h"
#include "editor/CompManager.h"
#include "editor/DebugTools.h"
#include "editor/DropEBoard.h"
#include "editor/EBoard.h"
#include "editor/EditorArt.h"
#include "editor/EditorManager.h"
#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/UITools.h"
#include "engine/UIToggle.h"
#include "game/GameScenes.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- layout (canvas units)
constexpr float kCell = 48;             // a cell on screen
// 48 / 80 gives 0.6. The field carries this scale, so positions, pictures and colliders inside a
// cell are written in 80-unit terms and shrink together.
constexpr float kScale = kCell / 80.f;  // the cells are laid out in 80-unit cells
// The grid's top left corner. Nine cells of 48 make 432, so the grid spans x -304 to 128 and y 410
// down to -22.
constexpr float kGridLeft = -304, kGridTop = 410;
// The eight toggle rows run from y -58 down to -58 - 7 * 33 = -289, which leaves them between the
// grid and the palette.
constexpr float kToggleTop = -58, kToggleStep = 33;
// The 27 groups, ten to a row, take three rows at y -345, -409 and -473.
constexpr float kPaletteTop = -345, kPaletteStep = 64;
constexpr int kPalettePerRow = 10;
const Color kBack = Color::FromHex("2b2240");
const Color kText = Color::FromHex("f4ecff");
const Color kDim = Color::FromHex("b9a9d6");

// ---------------------------------------------------------------- the palette
struct Entry {
    // Decides which enum kind is cast to, so the two have to be set together.
    CompType comp;
    int kind;  // PanelType, ItemType, DROP_DIR or EtcType value
    // Read for panels. Crackers and rings carry their colour here, 1 to 7, and the plain floors
    // use -1.
    int defence = 1;
    ColorType color = ColorType::None;
    std::string caption;
};
struct Group {
    std::string name;
    // Must not be empty: Build takes the first entry for the group's button.
    std::vector<Entry> entries;
};

Entry Pan(PanelType t, int def, const std::string& caption) { return {CompType::Panel, (int)t, def, ColorType::None, caption}; }

// Makes one entry per defence, starting at 1: Levels(P::Wafer_floor, 3, "Wafer") gives "Wafer 1"
// to "Wafer 3" with defences 1 to 3.
std::vector<Entry> Levels(PanelType t, int n, const std::string& caption) {
    std::vector<Entry> v;
    for (int d = 1; d <= n; ++d) v.push_back(Pan(t, d, caption + " " + std::to_string(d)));
    return v;
}

// Indexed by the ColorType value and by the defence of crackers and rings, so the order has to
// follow the enum, with random at 7.
const char* const kColourNames[] = {"none", "red", "yellow", "green", "blue", "purple", "orange", "random"};

std::vector<Entry> Coloured(ItemType t, const std::string& caption) {
    std::vector<Entry> v;
    // Random comes first, which makes it the picture on the group's button.
    for (ColorType c : {ColorType::Rnd, ColorType::RED, ColorType::YELLOW, ColorType::GREEN, ColorType::BLUE,
                        ColorType::PURPLE, ColorType::ORANGE})
        v.push_back({CompType::Item, (int)t, 0, c, caption + " (" + kColourNames[(int)c] + ")"});
    return v;
}

std::vector<Entry> ColouredPanel(PanelType t, const std::string& caption) {
    std::vector<Entry> v;
    // The colour number goes in as the defence: 1 gives the red entry and 7 the random one, which
    // therefore comes last here.
    for (int c = 1; c <= 7; ++c) v.push_back(Pan(t, c, caption + " (" + kColourNames[c] + ")"));
    return v;
}

// Appends the lists in argument order through a fold over the comma operator. The parts must be
// vectors, which is why single entries in the table are wrapped in a std::vector<Entry>.
template <class... V>
std::vector<Entry> Join(V... parts) {
    std::vector<Entry> out;
    (out.insert(out.end(), parts.begin(), parts.end()), ...);
    return out;
}

// one entry per panel kind and defence the stages use, per piece and colour, the drop
// directions and the focus mark
const std::vector<Group>& Palette() {
    using P = PanelType;
    using I = ItemType;
    // Built once, at the first call, and then shared by reference. The order matters: groups are
    // laid out in this sequence, the first entry of a group is its button picture, and the manager
    // takes its opening selection from the first group.
    static const std::vector<Group> g = {
        {"Floors", {Pan(P::Default_Full, -1, "Floor"), Pan(P::Default_Empty, -1, "Hole"),
                    Pan(P::Creator_Empty, -1, "Spawner cell")}},
        {"Goal floors", Join(Levels(P::Wafer_floor, 3, "Wafer"), std::vector<Entry>{Pan(P::Jam, 1, "Jam")})},
        {"Candy bars", Join(std::vector<Entry>{Pan(P::CandyBar_R2V_A, 1, "Candy bar 1x2"), Pan(P::CandyBar_R2_A, 1, "Candy bar 2x1"),
                                               Pan(P::CandyBar_R4_A, 1, "Candy bar 2x2"), Pan(P::CandyBar_R6_A, 1, "Candy bar 3x2"),
                                               Pan(P::CandyBar_R6V_A, 1, "Candy bar 2x3")},
                            Levels(P::CandyBar_Cage, 3, "Candy-bar cage"))},
        {"Blocks", Join(std::vector<Entry>{Pan(P::Fixed_Block, 1, "Fixed block")}, Levels(P::Bread_Block, 5, "Bread"),
                        Levels(P::IceCream_Block, 3, "Ice cream"),
                        std::vector<Entry>{Pan(P::IceCream_Creator, 1, "Ice-cream source")},
                        Levels(P::S_Tree, 3, "Tree"), std::vector<Entry>{Pan(P::MagicColor, 1, "Magic colour")})},
        {"Crackers", ColouredPanel(P::Cracker, "Cracker")},
        {"Rings", ColouredPanel(P::Ring, "Ring")},
        {"Big blocks", Join(Levels(P::Cake_A, 3, "Cake"), std::vector<Entry>{Pan(P::JewelTree_A, 1, "Jewel tree")},
                            Levels(P::JellyKing, 3, "Jelly king"))},
        {"Belt", {Pan(P::ConveyerBelt, 1, "Conveyor belt (drag a path)")}},
        {"Cages", Join(Levels(P::Lolly_Cage, 2, "Lolly cage"), Levels(P::Ice_Cage, 3, "Ice cage"),
                       Levels(P::Bottle_Cage, 3, "Bottle cage"))},
        {"Creators", {Pan(P::Creator_Food, 1, "Creator: food"), Pan(P::Creator_Sprial, 1, "Creator: spiral"),
                      Pan(P::Creator_TimeBomb, 1, "Creator: time bomb"), Pan(P::Creator_Food_Sprial, 1, "Creator: food, spiral"),
                      Pan(P::Creator_Food_TimeBomb, 1, "Creator: food, time bomb"),
                      Pan(P::Creator_Sprial_TimeBomb, 1, "Creator: spiral, time bomb"), Pan(P::Creator_Key, 1, "Creator: key"),
                      Pan(P::Creator_Key_Food, 1, "Creator: key, food"), Pan(P::Creator_Key_TimeBomb, 1, "Creator: key, time bomb")}},
        {"Markers", {Pan(P::Warp_In, 1, "Warp in (Ctrl+wheel: pair)"), Pan(P::Warp_Out, 1, "Warp out (Ctrl+wheel: pair)"),
                     Pan(P::FoodArrive, 1, "Food exit"), Pan(P::JellyBearStart, 1, "Bear start")}},
        {"Pieces", Join(Coloured(I::Normal, "Piece"), std::vector<Entry>{{CompType::Item, (int)I::None, 0, ColorType::None, "No piece"}})},
        {"Line X", Coloured(I::Line_X, "Row blast")},
        {"Line Y", Coloured(I::Line_Y, "Column blast")},
        {"Cross", Coloured(I::Line_C, "Cross")},
        {"Bomb", Coloured(I::Bomb, "Bomb")},
        {"Butterfly", Coloured(I::Butterfly, "Butterfly")},
        {"Specials", {{CompType::Item, (int)I::Rainbow, 0, ColorType::None, "Rainbow"},
                      {CompType::Item, (int)I::Ghost, 0, ColorType::None, "Ghost"}}},
        {"Goal pieces", {{CompType::Item, (int)I::Donut, 0, ColorType::None, "Donut"},
                         {CompType::Item, (int)I::Spiral, 0, ColorType::None, "Spiral"},
                         {CompType::Item, (int)I::Misson_Food1, 0, ColorType::None, "Food 1"},
                         {CompType::Item, (int)I::Misson_Food2, 0, ColorType::None, "Food 2"},
                         {CompType::Item, (int)I::Misson_Food3, 0, ColorType::None, "Food 3"},
                         {CompType::Item, (int)I::Misson_Food4, 0, ColorType::None, "Food 4"},
                         {CompType::Item, (int)I::Misson_Food5, 0, ColorType::None, "Food 5"},
                         {CompType::Item, (int)I::Misson_Food6, 0, ColorType::None, "Food 6"}}},
        {"Bears", Coloured(I::JellyBear, "Bear")},
        {"Time bombs", Coloured(I::TimeBomb, "Time bomb")},
        {"Mystery", Coloured(I::Mystery, "Mystery piece")},
        {"Chameleon", Coloured(I::Chameleon, "Chameleon")},
        {"Eater", Coloured(I::JellyMon, "Eating piece")},
        {"Keys", Coloured(I::Key, "Key")},
        {"Drops", {{CompType::Drop, (int)DROP_DIR::U, 0, ColorType::None, "Pieces come from above"},
                   {CompType::Drop, (int)DROP_DIR::D, 0, ColorType::None, "Pieces come from below"},
                   {CompType::Drop, (int)DROP_DIR::L, 0, ColorType::None, "Pieces come from the left"},
                   {CompType::Drop, (int)DROP_DIR::R, 0, ColorType::None, "Pieces come from the right"},
                   {CompType::Drop, (int)DROP_DIR::List, 0, ColorType::None, "Drop start"}}},
        {"Focus", {{CompType::Etc, (int)EtcType::Focus, 0, ColorType::None, "Focus mark"}}},
    };
    return g;
}

// A direction names the side pieces come from, while the arrow shows the way they travel, so U
// gives the down arrow and L the right arrow. The drop start takes the default branch and gets a
// dot.
const char* DropSprite(DROP_DIR d) {
    switch (d) {
        case DROP_DIR::U: return "fx_gravity_d";
        case DROP_DIR::D: return "fx_gravity_u";
        case DROP_DIR::L: return "fx_gravity_r";
        case DROP_DIR::R: return "fx_gravity_l";
        default: return "map_path_dot";
    }
}
constexpr const char* kFocusSprite = "fx_ring";

std::string EntrySprite(const Entry& e) {
    switch (e.comp) {
        case CompType::Panel: {
            auto t = (PanelType)e.kind;
            // PanelSprite returns an empty name for a hole, which would leave its palette button
            // blank, so the hole gets a picture here. The belt's picture is also chosen here,
            // without asking the rules table.
            if (t == PanelType::Default_Empty) return "tile_hole";
            if (t == PanelType::ConveyerBelt) return "panel_belt_straight";
            return EditorArt::PanelSprite(t, e.defence);
        }
        case CompType::Item:
            // "No piece" is a real palette entry that clears a cell's piece, so it shows a cross
            // icon in place of a piece sprite.
            return (ItemType)e.kind == ItemType::None ? "ui_close" : EditorArt::ItemSprite((ItemType)e.kind, e.color);
        case CompType::Drop: return DropSprite((DROP_DIR)e.kind);
        case CompType::Etc: return kFocusSprite;
    }
    return "";
}

// Adds the Comp subclass that fits the entry, casting kind to the matching enum, and returns it as
// the base type. The entry's comp has to be one of the four cases, because the shared sprite and
// caption are written through c after the switch.
Comp* AddComp(GameObject* g, const Entry& e) {
    Comp* c = nullptr;
    switch (e.comp) {
        case CompType::Panel: {
            auto* p = g->AddComponent<PanelComp>();
            p->m_PanelType = (PanelType)e.kind;
            p->Defence = e.defence;
            c = p;
            break;
        }
        case CompType::Item: {
            auto* i = g->AddComponent<ItemComp>();
            i->m_ItemType = (ItemType)e.kind;
            i->m_ColorType = e.color;
            c = i;
            break;
        }
        case CompType::Drop: {
            auto* d = g->AddComponent<DropComp>();
            d->m_DropDir = (DROP_DIR)e.kind;
            c = d;
            break;
        }
        case CompType::Etc: {
            auto* x = g->AddComponent<EtcComp>();
            x->m_EtcType = (EtcType)e.kind;
            c = x;
            break;
        }
    }
    c->m_Sprite = EntrySprite(e);
    c->m_Caption = e.caption;
    return c;
}

// ---------------------------------------------------------------- helpers

UISprite* Image(Transform* parent, const std::string& name, const std::string& sprite, float w, float h, Vector3 pos,
                int depth) {
    auto* s = UITools::AddSprite(parent, sprite, depth, w, h);
    s->gameObject->name = name;
    s->transform()->localPosition = pos;
    return s;
}

UILabel* Text(Transform* parent, const std::string& name, const std::string& text, float size, Vector3 pos, int depth,
              TextAlignment align = TextAlignment::Center, Color color = kText) {
    auto* l = UITools::AddLabel(parent, text, size, depth);
    l->gameObject->name = name;
    l->transform()->localPosition = pos;
    l->SetAlignment(align);
    l->SetColor(color);
    return l;
}

UIButton* Button(Transform* parent, const std::string& name, const std::string& text, Vector3 pos, float w,
                 std::function<void()> fn) {
    auto* b = UITools::AddButton(parent, name, "ui_button", w, 46, text, 5, std::move(fn));
    b->transform()->localPosition = pos;
    return b;
}

UIToggle* Toggle(Transform* parent, const std::string& name, Vector3 pos, float size) {
    auto* box = Image(parent, name, "ui_checkbox", size, size, pos, 5);
    // The tick is a child of the box, so it moves with it, and its depth of 6 draws it over the
    // box at 5.
    auto* tick = Image(box->transform(), "Check", "ui_tick", size * 0.9f, size * 0.9f, {0, 0, 0}, 6);
    tick->SetAlpha(0);  // off until the stage's lines are loaded
    auto* t = box->gameObject->AddComponent<UIToggle>();
    t->activeSprite = tick;
    return t;
}

// The lambdas below look the manager up when they run, so none of them stores a pointer to it.
EditorManager* EM() { return EditorManager::Instance; }

// ---------------------------------------------------------------- the scene

void Build(Scene&) {
    auto* ui = UIRoot::Create("UI Root");
    // Without a UI camera the background settings are skipped and the rest of the scene is still
    // built.
    if (auto* cam = ui->uiCamera()) {
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = kBack;
    }
    auto* mgrGo = UITools::AddChild(ui->transform(), "EditorManager");
    // Switched off before the component is added and back on at the end of Build, so that Awake
    // and Start run with the field, template, toggles and groups already assigned.
    mgrGo->SetActive(false);
    auto* em = mgrGo->AddComponent<EditorManager>();
    auto* root = UITools::AddPanel(ui->transform(), "Editor", 0)->transform();
    // A little larger than the canvas, so that no edge shows around it.
    auto* back = Image(root, "Background", "ui_dim", UIRoot::manualWidth + 4, UIRoot::manualHeight + 4, {}, 0);
    back->SetColor(kBack);

    // top bar
    em->TitleText = Text(root, "Title", "", 30, {0, 536, 0}, 5);
    // The title can be a whole file path, so it is shrunk to fit its box.
    em->TitleText->ShrinkInto(600, 40);
    const std::pair<const char*, std::function<void()>> buttons[] = {
        {"Set -", [] { EM()->StepSet(-1); }},  {"Set +", [] { EM()->StepSet(1); }},
        {"Stg -", [] { EM()->StepStage(-1); }}, {"Stg +", [] { EM()->StepStage(1); }},
        {"Open", [] { EM()->LoadStage(); }},    {"New", [] { EM()->NewStage(); }},
        {"Save", [] { EM()->SaveStage(); }},    {"Play", [] { EM()->PlayGame(); }},
    };
    // The count must match the table above. Centres run from x -280 to 280 in steps of 80, and a
    // width of 74 leaves a gap of 6 between neighbours.
    for (int i = 0; i < 8; ++i)
        Button(root, std::string(buttons[i].first) == "Open" ? "Open" : buttons[i].first, buttons[i].first,
               {-280.f + 80.f * (float)i, 486, 0}, 74, buttons[i].second);
    em->StatusText = Text(root, "Status", "", 18, {0, 446, 0}, 5, TextAlignment::Center, kDim);
    em->StatusText->ShrinkInto(620, 24);

    // the grid: the field's origin is the first cell's centre
    auto* field = UITools::AddChild(root, "EditorField");
    // That puts the origin at (-280, 386). CreateCells then offsets by 80 units scaled by 0.6, so
    // the cell in row 1, column 1 lands at (-232, 338).
    field->transform()->localPosition = {kGridLeft + kCell / 2, kGridTop - kCell / 2, 0};
    field->transform()->localScale = {kScale, kScale, 1};
    em->EditorField = field->transform();
    // A plain function pointer, called from CreateCells once the manager starts; without it no
    // cells are made.
    em->EBoard_Template = &EditorScene::MakeCell;

    // the read-out
    em->TextInfo = Text(root, "TextInfo", "", 18, {224, 190, 0}, 5);
    // TextInfoText wraps its counts in colour tags; with encoding off they would not be read as
    // colours.
    em->TextInfo->SetSupportEncoding(true);
    em->TextInfo->SetSpacingY(-3);
    // The list gets longer with each kind on the stage, so it is shrunk to stay beside the grid.
    em->TextInfo->ShrinkInto(176, 440);

    // spawn lines: eight rows of nine, under the grid's columns
    auto* checks = UITools::AddChild(root, "CheckGroups");
    Text(checks->transform(), "Caption", "Spawn lines", 20, {-190, kToggleTop + 30, 0}, 5, TextAlignment::Center, kDim);
    em->ToggleSwitch = Toggle(checks->transform(), "ToggleSwitch", {150, kToggleTop + 30, 0}, 30);
    // Has to agree with ToggleOn, which starts as true, and with the "X" caption. If they
    // differed, the first Update would take it for a switch and swap the mask sets.
    em->ToggleSwitch->startsActive = true;
    em->ToggleSwitchText = Text(em->ToggleSwitch->transform(), "XroY", "X", 22, {36, 0, 0}, 7);
    Text(checks->transform(), "SwitchHint", "X: columns  Y: rows", 15, {40, kToggleTop + 30, 0}, 5,
         TextAlignment::Center, kDim);
    // This table, the two below it and TOGGLE_TYPE share the index g, so a new group needs an
    // entry at the same place in each of the four.
    static const char* const kGroupNames[] = {"DefaultDropSpawn", "FoodDropSpawn", "SpiralDropSpawn", "DonutDropSpawn",
                                              "TimeBombDropSpawn", "MysterytDropSpawn", "ChameleonDropSpawn", "KeyDropSpawn"};
    static const char* const kRowCaptions[] = {"pieces", "food", "spirals", "donuts", "time bombs", "mystery", "chameleons", "keys"};
    static const char* const kTypes[] = {"DEFAULT", "FOOD", "SPIRAL", "DONUT", "TIMEBOMB", "MYSTERY", "CHAMELEON", "KEY"};
    auto* all = UITools::AddChild(checks->transform(), "AllCheckGroups");
    for (int g = 0; g < EditorManager::kGroups; ++g) {
        float y = kToggleTop - kToggleStep * (float)g;
        auto* row = UITools::AddChild(checks->transform(), kGroupNames[g]);
        // Toggle i sits under grid column i, at x -280 + 48 * i, so the last one is at 104. The
        // push order matters because LoadToggles and SaveToggles match toggles to mask entries by
        // position.
        for (int i = 0; i < 9; ++i)
            em->List_Toggle[(size_t)g].push_back(
                Toggle(row->transform(), std::to_string(i), {kGridLeft + kCell / 2 + kCell * (float)i, y, 0}, 28));
        // The master toggle stands at x 150, to the right of the ninth toggle at 104.
        auto* a = Toggle(all->transform(), kTypes[g], {150, y, 0}, 28);
        // g is captured by value because the loop variable is gone by the time the toggle changes.
        a->onChange.push_back([g] { EM()->clickAllCheckToggle((EditorManager::TOGGLE_TYPE)g); });
        em->AllCheck[(size_t)g] = a;
        auto* caption = Text(row->transform(), "Caption", kRowCaptions[g], 18, {240, y, 0}, 5, TextAlignment::Left);
        caption->ShrinkInto(126, 24);
    }

    // the palette: groups in rows, each folding out upward
    auto* palette = UITools::AddChild(root, "Palette");
    auto* selected = Text(root, "Selected", "", 20, {0, -520, 0}, 5);
    selected->ShrinkInto(620, 26);
    Text(root, "Hint",
         "Left: place (drag to paint)   Right: erase   Right-click a group: its variants\n"
         "Wheel over a belt end: turn it   Ctrl+wheel over a warp: its pair   Ctrl+right: no piece",
         14, {0, -550, 0}, 5, TextAlignment::Center, kDim);
    const auto& groups = Palette();
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        const Group& grp = groups[gi];
        // Index 12 falls in column 2 of row 1, giving x -288 + 2 * 64 = -160 and y -345 - 64 =
        // -409.
        float x = -288.f + kPaletteStep * (float)(gi % kPalettePerRow);
        float y = kPaletteTop - kPaletteStep * (float)(gi / kPalettePerRow);
        // the group sits on its own panel, so an open fold-out draws over the grid and the toggles
        auto* gp = UITools::AddPanel(palette->transform(), grp.name, 10 + (int)gi);
        gp->transform()->localPosition = {x, y, 0};
        auto* frame = Image(gp->transform(), "Frame", "ui_panel", 60, 60, {}, 1);
        frame->type = UISpriteType::Sliced;
        auto* mark = Image(gp->transform(), "Selected", kFocusSprite, 66, 66, {}, 2);
        mark->SetColor(Color::FromHex("ffe14d"));
        // The button shows the group's first entry, so that entry needs a sprite that stands for
        // the whole group.
        auto* btnImg = Image(gp->transform(), "Button", EntrySprite(grp.entries.front()), 50, 50, {}, 3);
        // The collider is added first so that ResizeCollider has one to fit to the picture.
        btnImg->gameObject->AddComponent<BoxCollider2D>();
        btnImg->ResizeCollider();
        // The count tells the user that there are variants to unfold, so a group with a single
        // entry shows none.
        if (grp.entries.size() >= 2)
            Text(gp->transform(), "Count", std::to_string(grp.entries.size()), 15, {22, -22, 0}, 4);
        // The fold-out hangs under the button picture, so its positions count from the button's
        // centre.
        auto* ext = UITools::AddChild(btnImg->transform(), "Extension");
        // One 60-unit slot per entry, starting at the top edge of the 60-unit frame. With three
        // entries the back is 180 high and centred at y 120, so it covers 30 to 210, and the
        // entries sit at 60, 120 and 180.
        auto* extBack = Image(ext->transform(), "Back", "ui_panel", 60, 60.f * (float)grp.entries.size(),
                              {0, 30.f + 30.f * (float)grp.entries.size(), 0}, 20);
        extBack->type = UISpriteType::Sliced;
        // Remembers each entry's object with its Comp, because the click components added later
        // need both.
        std::vector<std::pair<GameObject*, Comp*>> made;
        for (size_t k = 0; k < grp.entries.size(); ++k) {
            // The image is made without a sprite; AddComp stores the entry's sprite name in the
            // Comp.
            auto* eImg = Image(ext->transform(), grp.entries[k].caption, "", 50, 50, {0, 60.f * (float)(k + 1), 0}, 21);
            eImg->gameObject->AddComponent<BoxCollider2D>();
            eImg->ResizeCollider();
            made.push_back({eImg->gameObject, AddComp(eImg->gameObject, grp.entries[k])});
        }
        // Made after the entries, so the click components, which need a pointer to it, are added
        // in a second pass over made.
        auto* cm = btnImg->gameObject->AddComponent<CompManager>();
        cm->m_Extension = ext;
        cm->m_ToggleImage = mark;
        // No group is selected while the scene is being built, so the ring starts hidden.
        mark->gameObject->SetActive(false);
        for (auto& [go, comp] : made) {
            auto* click = go->AddComponent<CompClick>();
            click->m_Group = cm;
            click->m_Comp = comp;
        }
        // The push order keeps the palette order, and EditorManager::Start relies on it when it
        // takes its opening entry from the front group.
        em->m_Groups.push_back(cm);
    }
    // The label pointer is captured by value, since the local variable ends with Build. A null
    // entry clears the caption.
    em->onSelect = [selected](Comp* c) { selected->SetText(c ? c->m_Caption : ""); };
    // This has to stay the last step, because the manager reads the pointers set above as soon as
    // it starts.
    mgrGo->SetActive(true);
}

}  // namespace

// Makes one cell in 80-unit terms and returns it without a position; CreateCells sets its place,
// index and manager. The panel and piece pictures start with no sprite, as the cell has no stage
// data yet.
EBoard* EditorScene::MakeCell(Transform* parent) {
    auto* g = UITools::AddChild(parent, "EBoard");
    auto* cell = g->AddComponent<EBoard>();
    auto* col = g->AddComponent<BoxCollider2D>();
    // As large as the cell spacing, so neighbouring cells touch and a drag across the grid meets
    // no gaps.
    col->size = {80, 80};
    Transform* t = g->transform();
    // The depths set the stacking: panel pictures at 1 to 4 lie under the piece at 5, those at 6
    // and 7 over it, then the text, the focus mark and the drop marks at 10.
    cell->DPanel_Img = Image(t, "DPanel_Img", "", 80, 80, {}, 1);
    cell->MPanel_Img = Image(t, "MPanel_Img", "", 80, 80, {}, 2);
    cell->BPanel_Img = Image(t, "BPanel_Img", "", 80, 80, {}, 3);
    cell->BPanel_Img_Sub = Image(t, "BPanel_Img_Sub", "", 32, 32, {}, 4);
    cell->Item_Img = Image(t, "Item_Img", "", 68, 68, {}, 5);
    cell->FPanel_Img = Image(t, "FPanel_Img", "", 80, 80, {}, 6);
    cell->WPanel_Img = Image(t, "WPanel_Img", "", 36, 36, {}, 7);
    cell->WPanel_Text = Text(t, "WPanel_Text", "", 26, {}, 8);
    // The outline keeps the text readable over whatever picture lies beneath it.
    cell->WPanel_Text->SetEffect(TextEffect::Outline, Color::black(), {2, 2});
    cell->Etc_Img = Image(t, "Etc_Img", kFocusSprite, 76, 76, {}, 9);
    cell->Etc_Img->SetColor(Color::FromHex("ffe14d"));
    auto* drop = UITools::AddChild(t, "DropEBoard");
    auto* d = drop->AddComponent<DropEBoard>();
    // Each mark sits near its own edge and points outward. DropSprite turns a source side into a
    // travel direction, so the upper mark asks for D to get the up arrow, and the other three are
    // reversed in the same way.
    d->Drop_U = Image(drop->transform(), "Drop_U", DropSprite(DROP_DIR::D), 30, 30, {0, 26, 0}, 10);
    d->Drop_D = Image(drop->transform(), "Drop_D", DropSprite(DROP_DIR::U), 30, 30, {0, -26, 0}, 10);
    d->Drop_L = Image(drop->transform(), "Drop_L", DropSprite(DROP_DIR::R), 30, 30, {-26, 0, 0}, 10);
    d->Drop_R = Image(drop->transform(), "Drop_R", DropSprite(DROP_DIR::L), 30, 30, {26, 0, 0}, 10);
    d->Drop_Last = Image(drop->transform(), "Drop_Last", DropSprite(DROP_DIR::List), 22, 22, {0, 0, 0}, 10);
    d->Clear();
    // Hidden until SelectComp gets a drop entry, which switches this object on in each cell.
    drop->SetActive(false);
    // SelectComp reaches the marks through this pointer and skips a cell where it is null.
    cell->Drop_EBoard = d;
    return cell;
}

void EditorScene::Register() {
    // Hands over Build as the function that fills the scene, so this has to run before the editor
    // scene is loaded by name.
    SceneManager::Register(kName, Build);
    // the makers' tools join the game scene
    GameScenes::AddExtension(&DebugTools::Build);
}
