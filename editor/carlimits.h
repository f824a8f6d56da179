// The editor's slider limits, read from section "car" of "setup.cfg".
#ifndef CARSETUP_EDITOR_CARLIMITS_H
#define CARSETUP_EDITOR_CARLIMITS_H
// Gear keys in a .setup file and gear rows of the setup dialog; the most
// gears a car can have.
constexpr int MAX_GEARS = 7;

struct CarLimits
{
    int minArb0 = 60000; // front anti-roll bar
    int maxArb0 = 200000;
    int minArb1 = 10000; // rear anti-roll bar
    int maxArb1 = 30000;
    int minSpring = 100000;
    int maxSpring = 200000;
    int minBump = 2000;
    int maxBump = 12000;
    int minRebound = 3000;
    int maxRebound = 16000;
    int maxBrake = 3000;  // total braking the brake balance divides
    float minGear = 1.5f; // lowest and highest gear ratio
    float maxGear = 6.0f;
    int gearCount = MAX_GEARS;
};

// Fills carLimits from "setup.cfg".
void LoadCarLimits();
// Reads section "car" of file into limits: a missing key (or file) keeps the
// value limits holds; a gear count above MAX_GEARS becomes MAX_GEARS (a
// lower one, zero or negative, stays). A whole number beyond the range of
// int keeps the value limits held, and so does a pair of limits that makes
// no range (a gear ratio that is not a finite number, a minimum above its
// maximum, both values of the pair) and a MAXBRAKE below 0, each with one
// line on stderr that quotes the value as the file writes it. The file is
// only read.
void LoadCarLimits(const char* file, CarLimits& limits);

#endif
