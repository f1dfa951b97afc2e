#pragma once
#include <string>
#include <vector>

#include "ui/widgets/AnimationCurve.h"

// What a WidgetAnimator plays: layers of named states, each a clip of curves over the
// object's scale, position, rotation and alpha, with events at clip times; transitions on
// bool parameters (all false when the object is switched on) or at a clip's end. Layers run
// together: their scales and alphas multiply, their positions and rotations add.
struct AnimatorController {
    enum class Property { Scale, PositionX, PositionY, RotationZ, Alpha };

    struct Track {
        Property property;
        AnimationCurve curve;  // offset for positions and rotation, factor for scale and alpha
    };
    struct Event {
        float time;
        std::string function;  // the handler registered under this name
    };
    struct State {
        std::string name;
        float length = 0;
        bool loop = false;
        std::vector<Track> tracks;
        std::vector<Event> events;
    };
    struct Transition {
        std::string from;       // "" = from any other state
        std::string to;
        std::string parameter;  // "" = no condition
        bool value = true;
        bool atEnd = false;     // only once the clip has played to its end
    };
    struct Layer {
        std::string name;
        std::string entry;
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    std::vector<Layer> layers;
};
