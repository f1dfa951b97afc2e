#pragma once

// The kind of a popup being brought up; it decides the show delay.
enum class PopUpType { parents = 0, child = 1 };
