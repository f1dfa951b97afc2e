/*
 * Copies FollowObj's world position on each update, doing nothing while it is null.
 */
#include "ui/decorations/Follow.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

void Follow::Update() {
    if (FollowObj) transform()->SetPosition(FollowObj->transform()->position());
}
