#pragma once

namespace engine {
class Transform;
}
class EBoard;

// The stage editor's scene "EditorMode": the top bar (set, stage, open, new, save, play), the
// 9 x 9 editor cells, the count read-out, the spawn-line toggles and the palette.
namespace EditorScene {
constexpr const char* kName = "EditorMode";
void Register();
// one editor cell (the cell template)
EBoard* MakeCell(engine::Transform* parent);
}  // namespace EditorScene
