/*
 * Defines the shared globals; carInfo is null until the tree is made.
 */
#include "editor/appglobals.h"

QInfo* carInfo = nullptr;
CarLimits carLimits;
std::string setupFileName;
