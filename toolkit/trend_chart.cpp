#include "trend_chart.h"
