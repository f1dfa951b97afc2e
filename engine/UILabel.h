#pragma once
#include <string>

#include "engine/TextLayout.h"
#include "engine/UIWidget.h"

namespace engine {

class IFontMetrics;

enum class UILabelOverflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };

// A text widget. Fonts are named as the game names them ("Font/BMJUA_TTF"); the back end
// maps them to installed faces with a fallback chain per script. Text may carry colour
// markup "[c3c3c3]" ... "[-]". With ResizeFreely the widget takes the text's size; the
// other modes wrap at the widget's width (ShrinkContent also scales the font down until
// the text fits the height, ClampContent drops lines that do not fit). The layout is kept
// headless, so printedSize() is there for the game's logic.
//
// A setter only marks the layout stale; it is built when something reads it, the label's
// size or bounds, or draws it, from the settings as they are then. That gives what laying out
// at every setter gave: the overflow mode and the box are never changed under a stale layout
// (they lay it out first), a label whose collider follows its size lays out at once, and the
// stale labels are laid out before the renderer, and so the font metrics, change.
class UILabel : public UIWidget {
public:
    UILabel();
    ~UILabel() override;
    UILabel(const UILabel&) = delete;
    UILabel& operator=(const UILabel&) = delete;

    // lays out every label whose layout is stale (before the font metrics change)
    static void SettleAll();
    static size_t pendingCount();

    const std::string& text() const { return m_Text; }
    void SetText(const std::string& t);
    const std::string& font() const { return m_Style.font; }
    void SetFont(const std::string& name);
    float fontSize() const { return m_Style.fontSize; }
    void SetFontSize(float s);
    TextAlignment alignment() const { return m_Style.alignment; }
    void SetAlignment(TextAlignment a);
    UILabelOverflow overflow() const { return m_Overflow; }
    void SetOverflow(UILabelOverflow o);
    // a fixed box the text is shrunk to fit (ShrinkContent)
    void ShrinkInto(float w, float h);
    void SetSpacingY(float s);
    void SetMaxLineCount(int n);
    void SetSupportEncoding(bool markup);
    void SetEffect(TextEffect effect, const Color& color = Color::black(), Vector2 distance = {1, 1});
    void SetLanguage(const std::string& lang);  // Han glyph forms
    const TextStyle& style() const { return m_Style; }

    // lay out at every setter, as before layouts waited to be read (the reference the
    // deferred layout is checked against)
    bool layoutAtOnce = false;

    // top and bottom colours multiplied into the text
    bool applyGradient = false;
    Color gradientTop = Color::white();
    Color gradientBottom{0.7f, 0.7f, 0.7f, 1};

    Vector2 printedSize();
    int missingGlyphs();
    const TextLayoutResult& layout();

    void MakePixelPerfect() override;
    void Render(RenderContext& ctx) override;

protected:
    void OnDimensionsChanged() override;
    void SettleSize() override;

private:
    void MarkDirty() {
        m_Dirty = true;
        if (autoResizeBoxCollider || layoutAtOnce) Update_();  // a collider that follows the size: at once
        else if (!m_SizePending) AddPending();
    }
    // before a setting changes: a label whose collider follows its size catches up first
    void BeforeChange() {
        if (m_SizePending && autoResizeBoxCollider) SettleSize();
    }
    void AddPending();
    void RemovePending();
    void Update_();
    void LayOut();
    void Relayout(TextStyle& st, IFontMetrics& metrics);  // st ends at the size used

    std::string m_Text;
    TextStyle m_Style;
    UILabelOverflow m_Overflow = UILabelOverflow::ResizeFreely;
    TextLayoutResult m_Layout;
    float m_UsedSize = 0;
    bool m_Dirty = true;
    bool m_Resizing = false;
    IFontMetrics* m_Metrics = nullptr;
    // what m_Layout was built from: setters that leave these as they were build nothing
    bool m_Built = false;
    TextStyle m_BuiltStyle;
    std::string m_BuiltText;
    UILabelOverflow m_BuiltOverflow = UILabelOverflow::ResizeFreely;
    float m_BuiltWidth = 0, m_BuiltHeight = 0;
    size_t m_PendingSlot = 0;  // place in the list of stale labels while m_SizePending
};

}  // namespace engine
