#pragma once
#include <array>
#include <vector>

#include "core/DROP_DIR.h"
#include "engine/Behaviour.h"

namespace engine {
class UISprite;
}

// The drop-direction overlay of an editor cell. A direction shows on the image of the side
// the pieces come from: U (pieces fall from above) lights Drop_D, and so on.
class DropEBoard : public engine::Behaviour {
public:
    engine::UISprite *Drop_U = nullptr, *Drop_D = nullptr, *Drop_L = nullptr, *Drop_R = nullptr,
                     *Drop_Last = nullptr;

    // the five images in their order U, D, L, R, Last
    enum Img { ImgU = 0, ImgD = 1, ImgL = 2, ImgR = 3, ImgLast = 4 };
    static Img ImageOf(DROP_DIR dir);

    void Clear();
    void Light(DROP_DIR dir);
    bool IsLit(DROP_DIR dir) const { return m_Lit[ImageOf(dir)]; }
    // the lit directions in image order (D, U, R, L, List); none lit: the single U. When the
    // lit set is what the cell was loaded with, the loaded list is given back as it was.
    std::vector<DROP_DIR> DropComps() const;
    void SetLoaded(const std::vector<DROP_DIR>& dirs) { m_Loaded = dirs; }

private:
    void Show();
    std::array<bool, 5> m_Lit{};
    std::vector<DROP_DIR> m_Loaded;
};
