#pragma once
#include "logic/Score.h"
