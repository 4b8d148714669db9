#pragma once
// A folder cycle the include check must name: logic/ includes ui/ and ui/ includes logic/.
#include "ui/ScoreLabel.h"
