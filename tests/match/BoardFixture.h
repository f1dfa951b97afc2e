/*
 * Builds a small board world for each test and tears the engine down afterwards, so no scene state
 * carries over. Setup makes the pool and field first, then the grid under the field; the helpers
 * draw pieces from that pool and link them to cells.
 */
#pragma once
#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "core/Stage.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "match/board/Board.h"
#include "match/board/BoardGrid.h"
#include "match/pieces/Item.h"

// A headless scene with the object pool, a game field and the 81 cells.
class BoardFixture : public ::testing::Test {
protected:
    static const Prefab& PieceTemplate() {
        // The static local gives one prefab with a fixed address, which matters because the pool's
        // map is keyed by that address.
        static const Prefab prefab{"Piece", [](engine::Transform* parent) {
                                       auto* go = engine::GameObject::Create("Piece", parent);
                                       go->AddComponent<Item>();
                                       return go;
                                   }};
        return prefab;
    }

    void SetUp() override {
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::InitState(20240601);
        engine::SceneManager::Register("board", [](engine::Scene&) {});
        engine::SceneManager::LoadSceneNow("board");
        pool = engine::GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
        field = engine::GameObject::Create("GameField");
        grid.Create(field->transform());
    }
    void TearDown() override { engine::App::ResetEngine(); }

    Board* B(int x, int y) const { return grid.GetBoard(x, y); }

    Item* PutPiece(Board* b, ItemType type = ItemType::Normal, ColorType color = ColorType::RED) {
        Item* it = pool->GetObject<Item>(&PieceTemplate(), field->transform());
        // tests change the rule flags of pooled copies: start each use from the defaults
        it->Match = it->Switch = it->Drop = it->m_Brust = true;
        it->ArountBrust = it->HaveNextItem = false;
        it->Init(b, type, color, 0, false);
        // Init receives the cell, but the link from cell to piece is set here.
        b->m_Item = it;
        return it;
    }

    // a stage whose every cell is a plain floor tile with a piece
    static Stage PlainStage() {
        Stage s;
        for (auto& p : s.panels) p.listinfo = {{PanelType::Default_Full, 1, 0, std::nullopt}};
        // Gravity is created only after every panel has been filled in.
        s.CreateGravity();
        return s;
    }

    int ActiveCopies(const Prefab& prefab) const {
        auto it = pool->objectPools.find(&prefab);
        // A prefab with no entry in the pool counts as zero copies.
        if (it == pool->objectPools.end()) return 0;
        int n = 0;
        // Copies waiting in the pool are inactive and add nothing: three copies with one returned
        // give 2.
        for (auto* g : it->second) n += g->activeSelf() ? 1 : 0;
        return n;
    }

    // Declared first, so the app is constructed before the other members and destroyed after them.
    engine::App app;
    ObjectPool* pool = nullptr;
    engine::GameObject* field = nullptr;
    BoardGrid grid;
};
