#pragma once

class Item;

// A bottle cage as a key's burst reaches it: the cage takes the key (its flight to the cage,
// then one defence), whichever cell the key was on.
class IBottleCage {
public:
    virtual ~IBottleCage() = default;
    virtual void BottleBrust(Item* key) = 0;
};
