#pragma once
// The power room's electricity meter: the consumed share of the level's generation, the pointer's angle,
// the red line and which of the five scale marks shows.
#include <string>

namespace AppLogic {

struct ElectricityMeterReading {
    float Share = 0;        // consumed / generated
    float PointerAngle = 0; // degrees about z: 140 with nothing consumed, -40 at full consumption
    bool RedLine = false;
    int ScaleMark = 0; // 0..4, lowest band first
    std::string PercentText;
};

// No generation reads as empty without consumption and as full with it, never as a division by zero.
ElectricityMeterReading ReadElectricityMeter(long long generation, long long consumption);

} // namespace AppLogic
