#pragma once

class Popup_Manager;
class RankPop;
struct Prefab;

// The ranking popup (slot 47): a frame that grows, the title, the exit cross, a clipped
// scroll list of pooled rows and the player's own row under it.
namespace RankPopScene {

RankPop* Build(Popup_Manager* pm);
const Prefab& RowTemplate();

}  // namespace RankPopScene
