/*
 * Registers Restore by name through a lambda, so the delayed call reaches a subclass's override.
 */
#include "core/BaseRestore.h"

#include "core/ObjectPool.h"

BaseRestore::BaseRestore() { RegisterInvoke("Restore", [this] { Restore(); }); }

void BaseRestore::SetRestoreTime(float time) {
    CancelInvoke();
    Invoke("Restore", time);
}

void BaseRestore::Restore() { ObjectPool::Return(gameObject); }
