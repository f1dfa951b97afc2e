#include "match/pieces/Item.h"

#include "core/ObjectPool.h"
#include "engine/GameObject.h"

void Item::Init(Board* board, ItemType type, ColorType color, int val, bool /*copy*/) {
    StopAllCoroutines();
    m_Board = board;
    m_ItemType = type;
    m_Color = color;
    m_Value = val;
    m_WarpPassCount = 0;
    if (transform()) transform()->localScale = engine::Vector3::one();
}

void Item::Destroy() { ObjectPool::Return(gameObject); }
