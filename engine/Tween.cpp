#include "engine/Tween.h"

namespace engine {

// placeholder until the tween engine lands
TweenManager& TweenManager::Instance() {
    static TweenManager t;
    return t;
}
void TweenManager::Update(float, float) {}
void TweenManager::Reset() {}
size_t TweenManager::ActiveCount() const { return 0; }

}  // namespace engine
