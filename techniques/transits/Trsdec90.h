// The ninety-year declination graph lives with the one-year graph it shares everything with.
#pragma once

#include "techniques/transits/Transdec.h"
