#include "game/ads/GoogleMobileAdsBanner.h"

GoogleMobileAdsBanner* GoogleMobileAdsBanner::instance = nullptr;
