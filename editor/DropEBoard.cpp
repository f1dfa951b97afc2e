/*
 * Keeps the drop directions of one editor cell as five lit flags, one per image, and turns them
 * back into a direction list. Clear and Light change the flags and redraw; DropComps compares the
 * lit set with the list handed to SetLoaded.
 */
#include "editor/DropEBoard.h"

#include <algorithm>

#include "engine/UISprite.h"

DropEBoard::Img DropEBoard::ImageOf(DROP_DIR dir) {
    switch (dir) {
        case DROP_DIR::U: return ImgD;
        case DROP_DIR::D: return ImgU;
        case DROP_DIR::L: return ImgR;
        case DROP_DIR::R: return ImgL;
        default: return ImgLast;
    }
}

void DropEBoard::Clear() {
    m_Lit.fill(false);
    Show();
}

void DropEBoard::Light(DROP_DIR dir) {
    m_Lit[ImageOf(dir)] = true;
    Show();
}

std::vector<DROP_DIR> DropEBoard::DropComps() const {
    static constexpr DROP_DIR kByImage[] = {DROP_DIR::D, DROP_DIR::U, DROP_DIR::R, DROP_DIR::L, DROP_DIR::List};
    std::vector<DROP_DIR> out;
    for (int i = 0; i < 5; ++i)
        if (m_Lit[(size_t)i]) out.push_back(kByImage[i]);
    if (out.empty()) out.push_back(DROP_DIR::U);
    // the same directions as loaded: keep the file's order (and the file's repeats)
    std::vector<DROP_DIR> a = out, b = m_Loaded;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    // The loaded copy loses its repeats, since the lit set has none: {U, D, U} still matches lit D
    // and U.
    b.erase(std::unique(b.begin(), b.end()), b.end());
    if (a == b) return m_Loaded;
    return out;
}

void DropEBoard::Show() {
    engine::UISprite* imgs[] = {Drop_U, Drop_D, Drop_L, Drop_R, Drop_Last};
    for (int i = 0; i < 5; ++i)
        if (imgs[i]) imgs[i]->SetAlpha(m_Lit[(size_t)i] ? 1.f : 0.f);
}
