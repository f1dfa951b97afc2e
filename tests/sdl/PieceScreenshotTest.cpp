/*
 * Lays one 9 x 9 board by hand, photographs it and checks that every cell shows something of its
 * own. The test describes the board in an array of cells, and Lay() turns that array into stage
 * data, real panels and real pieces. Three pictures are taken in a fixed order: the bare floor,
 * the full board at rest, and the board a few frames into two bursts. The resting picture is
 * compared with the floor cell by cell, while the burst picture supplies the colour count and is
 * the one that may be kept.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "core/ObjectPool.h"
#include "core/Stage.h"
#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/sdl/SdlWindow.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/board/MatchDefine.h"
#include "match/effects/EffectManager.h"
#include "match/panels/Panel.h"
#include "match/panels/PanelManager.h"
#include "match/pieces/Item.h"
#include "match/pieces/ItemManager.h"

using namespace engine;

namespace {

using P = PanelType;
using T = ItemType;

// One board with every piece kind and every panel family on it, laid through the real cells
// and factories, drawn by the window's software renderer.
class PieceScreenshotTest : public ::testing::Test {
protected:
    // Plan of one board cell. A default Cell is a plain floor tile with no piece, which is what
    // the bare-floor picture relies on.
    struct Cell {
        std::vector<PanelData> layers;  // over the floor tile
        T item = T::None;
        ColorType color = ColorType::None;
        bool floor = true;
    };

    // Engine state is reset first, because objects created before the reset or the scene load
    // would not belong to this test's scene. The grid comes after the managers, and the closing
    // Step gives the new components a frame before a board is laid.
    void SetUp() override {
        App::ResetEngine();
        Input::Reset();
        Screen::Reset();
        Resources::SetDataDir(QUILLABY_DATA_DIR);
        // A fixed seed keeps random choices the same from run to run.
        Random::InitState(7);
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("quillaby-pieces-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        SceneManager::Register("pieces-shot", [](Scene&) {});
        ASSERT_TRUE(SceneManager::LoadSceneNow("pieces-shot"));
        auto* cam = GameObject::Create("MatchCamera")->AddComponent<Camera>();
        cam->transform()->localPosition = {0, 0, -10};
        // Half the visible height in world units. Pixel() repeats this number, so the two must
        // change together.
        cam->orthographicSize = 5.817f;
        cam->backgroundColor = Color::FromHex("b9a6e0");
        pool = GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
        field = GameObject::Create("GameField");
        // Moving the field four cells left and four up puts the middle cell (4, 4) at the camera's
        // centre.
        field->transform()->localPosition = {-4 * MatchDefine::BoardWidth, 4 * MatchDefine::BoardHeight, 0};
        panels = GameObject::Create("PanelManager")->AddComponent<PanelManager>();
        items = GameObject::Create("ItemManager")->AddComponent<ItemManager>();
        items->m_GameField = field->transform();
        fx = GameObject::Create("EffectManager")->AddComponent<EffectManager>();
        fx->SetField(field->transform());
        grid.Create(field->transform());
        app.Step();
    }
    void TearDown() override {
        App::ResetEngine();
        Input::Reset();
        Screen::Reset();
        Graphics::SetRenderer(nullptr);
        std::filesystem::remove_all(dir);
    }

    // Turns the cells into a stage and then into pieces. It can run again because each panel list
    // is cleared first, but nothing here removes pieces made by an earlier call; the test
    // therefore lays the empty board before the full one.
    void Lay() {
        Stage& s = stage;
        for (int i = 0; i < 81; ++i) {
            auto& list = s.panels[(size_t)i].listinfo;
            list.clear();
            // The floor goes in first so that the cell's own layers come after it in the list.
            if (cells[i].floor) list.push_back({P::Default_Full, 1, 0, std::nullopt});
            for (auto& d : cells[i].layers) list.push_back(d);
        }
        s.CreateGravity();
        grid.SetStage(s);
        for (int i = 0; i < 81; ++i) {
            if (cells[i].item == T::None) continue;
            Board* b = grid.GetBoard(i);
            Item* it = items->CreateItem(cells[i].item);
            ASSERT_NE(it, nullptr) << i;
            it->Init(b, cells[i].item, cells[i].color, 0, false);
            // The piece is placed on its cell by hand, and the link from the board lets the test
            // find it again later through GetBoard().
            it->transform()->SetPosition(b->GetBoardPos());
            b->m_Item = it;
        }
    }
    // Cells are stored row by row, the order in which Lay() numbers the boards: (4, 7) is 4 + 9 *
    // 7 = 67.
    Cell& At(int x, int y) { return cells[x + 9 * y]; }
    // A second call for the same cell replaces its piece, whereas Layer() adds to what is already
    // there, in call order.
    void Piece(int x, int y, T type, ColorType c = ColorType::None) {
        At(x, y).item = type;
        At(x, y).color = c;
    }
    void Layer(int x, int y, P type, int def = 1, int val = 0) { At(x, y).layers.push_back({type, def, val, std::nullopt}); }

    // Returns null for a picture that can't be read; otherwise the caller frees the surface.
    static SDL_Surface* Load(const std::string& png) {
        SDL_Surface* raw = IMG_Load(png.c_str());
        if (!raw) return nullptr;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        return s;
    }
    // The mask drops the alpha byte, so colours compare by red, green and blue alone. The point
    // must lie inside the surface.
    static Uint32 Rgb(SDL_Surface* s, int x, int y) { return ((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] & 0xFFFFFF; }
    // the pixel of a cell's centre on the 640 x 1136 canvas
    SDL_Point Pixel(int x, int y) const {
        Vector3 w = grid.GetBoard(x, y)->GetBoardPos();
        // Pixels per world unit: 1136 / 11.634 is about 97.6.
        float ppu = 1136 / (2 * 5.817f);
        // World y grows upwards and picture y downwards, hence the minus. A point at (1, 1) lands
        // on pixel (417, 471).
        return {320 + (int)(w.x * ppu), 568 - (int)(w.y * ppu)};
    }

    std::filesystem::path dir;
    App app;
    ObjectPool* pool = nullptr;
    GameObject* field = nullptr;
    PanelManager* panels = nullptr;
    ItemManager* items = nullptr;
    EffectManager* fx = nullptr;
    BoardGrid grid;
    Stage stage;
    Cell cells[81];
};

// With QUILLABY_SHOT_DIR set the picture is kept there (docs/screenshots/pieces_panels.png).
TEST_F(PieceScreenshotTest, EveryPieceAndPanelKindOnOneBoard) {
    // rows 0 to 2: every piece kind
    const T kinds[] = {T::Normal,       T::Butterfly,    T::Line_X,       T::Line_Y,       T::Line_C,
                       T::Bomb,         T::Rainbow,      T::Donut,        T::Spiral,       T::JellyBear,
                       T::TimeBomb,     T::Mystery,      T::Chameleon,    T::JellyMon,     T::Ghost,
                       T::Key,          T::BonusCross,   T::BonusBomb,    T::Misson_Food1, T::Misson_Food2,
                       T::Misson_Food3, T::Misson_Food4, T::Misson_Food5, T::Misson_Food6};
    // These kinds are laid with ColorType::None; the others take a colour from their place in the
    // list.
    const std::set<T> colourless{T::Rainbow,      T::Donut,        T::Spiral,       T::Ghost,
                                 T::BonusCross,   T::BonusBomb,    T::Misson_Food1, T::Misson_Food2,
                                 T::Misson_Food3, T::Misson_Food4, T::Misson_Food5, T::Misson_Food6};
    // Entry i goes to column i % 9 of row i / 9, so the last one, 23, lands on (5, 2) and leaves
    // three cells of row 2 for the ordinary pieces below. Colours cycle through 1 to 6: entry 9,
    // the JellyBear, gets 1 + 9 % 6 = 4.
    for (int i = 0; i < 24; ++i)
        Piece(i % 9, i / 9, kinds[i], colourless.count(kinds[i]) ? ColorType::None : (ColorType)(1 + i % 6));
    Piece(6, 2, T::Normal, ColorType::GREEN);
    Piece(7, 2, T::Normal, ColorType::ORANGE);
    Piece(8, 2, T::Normal, ColorType::PURPLE);

    // row 3: the nine creators over ordinary pieces
    const P creators[] = {P::Creator_Food,          P::Creator_Sprial,    P::Creator_TimeBomb,
                          P::Creator_Food_Sprial,   P::Creator_Food_TimeBomb, P::Creator_Sprial_TimeBomb,
                          P::Creator_Key,           P::Creator_Key_Food,  P::Creator_Key_TimeBomb};
    // The shift by 2 starts this row at colour 3, and x = 4 wraps round to colour 1.
    for (int x = 0; x < 9; ++x) {
        Layer(x, 3, creators[x]);
        Piece(x, 3, T::Normal, (ColorType)(1 + (x + 2) % 6));
    }
    // row 4: floors and cages with their pieces
    const std::pair<P, int> held[] = {{P::Wafer_floor, 3}, {P::Wafer_floor, 1}, {P::Jam, 1},
                                      {P::MagicColor, 1},  {P::Lolly_Cage, 2},  {P::Lolly_Cage, 1},
                                      {P::Ice_Cage, 3},    {P::Ice_Cage, 1},    {P::Bottle_Cage, 3}};
    for (int x = 0; x < 9; ++x) {
        Layer(x, 4, held[x].first, held[x].second);
        Piece(x, 4, T::Normal, (ColorType)(1 + (x + 4) % 6));
    }
    // row 5: blockers
    const std::pair<P, int> blockers[] = {{P::Bread_Block, 5},    {P::Bread_Block, 2}, {P::IceCream_Block, 3},
                                          {P::IceCream_Block, 1}, {P::IceCream_Creator, 1},
                                          {P::Cracker, (int)ColorType::RED}, {P::Cracker, (int)ColorType::BLUE},
                                          {P::S_Tree, 3},         {P::S_Tree, 1}};
    // The second number is handed on as def. For the crackers it is a colour, as it is for the
    // ring in the next row.
    for (int x = 0; x < 9; ++x) Layer(x, 5, blockers[x].first, blockers[x].second);
    // row 6: fixed block, hole, spawner, ring, belt, warps, food exit, bear start
    Layer(0, 6, P::Fixed_Block);
    // Without this the hole would be laid over a full floor tile.
    At(1, 6).floor = false;
    Layer(1, 6, P::Default_Empty);
    Layer(2, 6, P::Creator_Empty);
    Layer(3, 6, P::Ring, (int)ColorType::YELLOW);
    Layer(4, 6, P::ConveyerBelt);
    Piece(4, 6, T::Normal, ColorType::RED);
    // The way in and the way out carry the same val, 1.
    Layer(5, 6, P::Warp_In, 1, 1);
    Piece(5, 6, T::Normal, ColorType::BLUE);
    Layer(6, 6, P::Warp_Out, 1, 1);
    Piece(6, 6, T::Normal, ColorType::YELLOW);
    Layer(7, 6, P::FoodArrive);
    Piece(7, 6, T::Misson_Food3);
    Layer(8, 6, P::JellyBearStart);
    Piece(8, 6, T::JellyBear, ColorType::GREEN);
    // rows 7 and 8: the 2 x 2 kinds, a caged candy bar of two cells and one of one column
    const P cake[] = {P::Cake_A, P::Cake_B, P::Cake_C, P::Cake_D};
    // A and B fill row 7, C and D row 8. The def is 3 in the left column and 2 in the right.
    for (int i = 0; i < 4; ++i) Layer(i % 2, 7 + i / 2, cake[i], 3 - (i % 2));
    const P tree[] = {P::JewelTree_A, P::JewelTree_B, P::JewelTree_C, P::JewelTree_D};
    for (int i = 0; i < 4; ++i) Layer(2 + i % 2, 7 + i / 2, tree[i]);
    // All four cells carry val 67, the index of the king's upper left cell (4, 7).
    for (int i = 0; i < 4; ++i) Layer(4 + i % 2, 7 + i / 2, P::JellyKing, 3, 4 + 9 * 7);
    Layer(6, 7, P::CandyBar_R2_A);
    // The cage is added after the bar, so it follows it in the cell's layers.
    Layer(6, 7, P::CandyBar_Cage, 2);
    Layer(7, 7, P::CandyBar_R2_B);
    Layer(7, 7, P::CandyBar_Cage, 1);
    Layer(8, 7, P::CandyBar_R2V_A);
    Layer(8, 8, P::CandyBar_R2V_B);
    // Of this bar's two cells just the lower one is caged.
    Layer(8, 8, P::CandyBar_Cage, 3);
    Piece(6, 8, T::Normal, ColorType::BLUE);
    Piece(7, 8, T::Normal, ColorType::RED);
    std::string floorOnly = (dir / "floor.png").string();
    {
        // the same board with nothing on its floor, to compare against
        Cell saved[81];
        std::copy(std::begin(cells), std::end(cells), std::begin(saved));
        // Every cell becomes a full floor tile, even the hole at (1, 6), so the hole too has to
        // differ from this picture.
        for (auto& c : cells) c = Cell{};
        Lay();
        ASSERT_TRUE(sdl::RenderScreenshot(app, 0, floorOnly));
        // The plan must be back before the next Lay(), which would otherwise lay a second empty
        // board.
        std::copy(std::begin(saved), std::end(saved), std::begin(cells));
    }
    Lay();

    std::string still = (dir / "still.png").string(), shot = (dir / "pieces_panels.png").string();
    // Taken before the bursts, so the cell comparison below sees each piece and panel whole.
    ASSERT_TRUE(sdl::RenderScreenshot(app, 0, still));
    // a piece and a bread caught mid-burst
    grid.GetBoard(7, 8)->m_Item->Brust({});
    // The bread was laid over the floor tile, so it is taken from the end of the panel list.
    grid.GetBoard(1, 5)->m_ListPanel.back()->Brust(nullptr, {});
    // Six frames let the bursts get under way before the picture is taken.
    ASSERT_TRUE(sdl::RenderScreenshot(app, 6, shot));

    SDL_Surface* s = Load(shot);
    SDL_Surface* a = Load(still);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(a, nullptr);
    std::set<Uint32> colours;
    // Looking at every second pixel both ways reads a quarter of the picture, enough for a count
    // of distinct colours.
    for (int y = 0; y < s->h; y += 2)
        for (int x = 0; x < s->w; x += 2) colours.insert(Rgb(s, x, y));
    EXPECT_GT(colours.size(), 2000u);
    // something of its own is drawn on every cell (see-through middles such as the donut's
    // and the ring's included): the middle of no cell still shows the floor as it was
    SDL_Surface* f = Load(floorOnly);
    ASSERT_NE(f, nullptr);
    // Around each cell's centre a square of 50 x 50 pixels is compared, and more than 300 of its
    // 2500 must differ from the bare floor. A count over an area lets a piece with an open middle
    // pass by its rim.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            SDL_Point p = Pixel(x, y);
            int changed = 0;
            for (int py = p.y - 25; py < p.y + 25; ++py)
                for (int px = p.x - 25; px < p.x + 25; ++px) changed += Rgb(a, px, py) != Rgb(f, px, py);
            EXPECT_GT(changed, 300) << x << "," << y;
        }
    SDL_FreeSurface(f);
    SDL_FreeSurface(s);
    SDL_FreeSurface(a);

    // The copy has to be made here, since TearDown() deletes the directory the picture was written
    // to.
    if (const char* keep = std::getenv("QUILLABY_SHOT_DIR")) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(shot, std::filesystem::path(keep) / "pieces_panels.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace
