/*
 * Pops in one banner word, then returns the object to the pool through the Restore callback that
 * the constructor registered.
 */
#include "ui/popups/Text_Ani.h"

#include "core/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "ui/widgets/ArchedText.h"

Text_Ani::Text_Ani() {
    RegisterInvoke("Restore", [this] { ObjectPool::Return(gameObject); });
}

void Text_Ani::SetTextAni(int index) {
    for (ArchedText* t : text_ArchedText)
        if (t) t->gameObject->SetActive(false);
    if (index >= 0 && index < (int)text_ArchedText.size() && text_ArchedText[index]) {
        ArchedText* t = text_ArchedText[index];
        t->gameObject->SetActive(true);
        t->UpdateCurveMesh();
        // a quick pop in
        engine::Transform* tr = transform();
        // Stops a tween left from an earlier showing before the scale is reset.
        tr->DOKill();
        tr->localScale = {0.4f, 0.4f, 1};
        tr->DOScale(1, 0.25f).SetEase(engine::Ease::OutBack);
    }
    // Runs for an unknown index too, so a blank banner also returns; a good one rests 0.78 s at
    // full size.
    Invoke("Restore", 1.03f);
}
