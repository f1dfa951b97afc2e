/*
 * Passes RestoreTime to the base class each time the component is enabled.
 */
#include "core/EffectRestore.h"

void EffectRestore::OnEnable() { SetRestoreTime(RestoreTime); }
