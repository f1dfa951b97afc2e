#pragma once
#include <string>

class GameManager;
class MatchManager;
namespace engine {
class Transform;
}

// The stage part of the game scene: the object pool, the game field, the panel, piece and
// effect factories, the goals and the stage controller, wired to the game manager.
namespace StageScene {

// The game scene opens straight into this stage, as the stage editor's play does: a stage
// number or a stage file (quillaby --play-stage). Empty: the title as usual.
void SetPlayStage(const std::string& stage);
const std::string& PlayStage();
// the data set a stage number is read from (the editor's set); 0 unless the editor asks
void SetPlaySet(int set);
int PlaySet();

// builds it all; call once the GameManager is made (before its first frame). stageRoot is
// the stage screen's root object.
MatchManager* Build(GameManager* gm, engine::Transform* stageRoot);

}  // namespace StageScene
