#pragma once
#include <array>

#include "engine/Math.h"
#include "engine/Rect.h"
#include "engine/Renderer.h"

namespace engine {

enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Base of the UI widgets: a rectangle of width x height UI units around the object's
// position (placed by the pivot), a colour, and a depth inside its panel. One UI unit
// is one canvas unit of the 640 x 1136 canvas (see UIRoot).
class UIWidget : public Renderer, public IHasColor {
public:
    int depth = 0;
    UIPivot pivot = UIPivot::Center;
    // keep a BoxCollider2D on this object the size of the widget
    bool autoResizeBoxCollider = false;

    float width() const {
        Settle();
        return m_Width;
    }
    float height() const {
        Settle();
        return m_Height;
    }
    void SetWidth(float w) {
        Settle();
        SetDimensions(w, m_Height);
    }
    void SetHeight(float h) {
        Settle();
        SetDimensions(m_Width, h);
    }
    void SetDimensions(float w, float h);

    const Color& color() const { return m_Color; }
    void SetColorValue(const Color& c) { m_Color = c; }
    float alpha() const { return m_Color.a; }
    void SetAlpha(float a) { m_Color.a = a; }
    Color GetColor() const override { return m_Color; }
    void SetColor(const Color& c) override { m_Color = c; }

    // (0,0) lower left .. (1,1) upper right
    Vector2 pivotOffset() const;
    static Vector2 PivotOffset(UIPivot p);
    Rect localRect() const;
    // lower left, upper left, upper right, lower right (world)
    std::array<Vector3, 4> worldCorners() const;
    Bounds bounds() const override;
    int drawDepth() const override { return depth; }

    // the natural size of what it shows (sprite size, text size)
    virtual void MakePixelPerfect() {}

    // fits the object's BoxCollider2D to the widget's rectangle
    void ResizeCollider();

protected:
    virtual void OnDimensionsChanged() {}

    // A widget whose size waits on work it puts off (a label's layout) sets m_SizePending;
    // every read or change of the size does that work first, so the size is always the one
    // the work done at once would have given.
    bool m_SizePending = false;
    void Settle() const {
        if (m_SizePending) const_cast<UIWidget*>(this)->SettleSize();
    }
    virtual void SettleSize() {}

    float m_Width = 100, m_Height = 100;
    Color m_Color = Color::white();
};

}  // namespace engine
