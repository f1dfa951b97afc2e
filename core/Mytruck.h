#pragma once

// One truck of the garage: its place in the garage and its grade.
struct Mytruck {
    int truckindex = 0;
    int truckgrade = 0;

    bool operator==(const Mytruck&) const = default;
};
