#pragma once
#include <cassert>
#include <vector>

#include "engine/Random.h"

class ListExtension {
public:
    // one element drawn uniformly; the list must not be empty
    template <class T>
    static const T& GetRandom(const std::vector<T>& list) {
        assert(!list.empty());
        return list[engine::Random::Range(0, (int)list.size())];
    }
};
