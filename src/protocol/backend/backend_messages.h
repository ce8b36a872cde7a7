#pragma once

// Every record of the backend's calls, for code that speaks to several of its domains.

#include "protocol/backend/account_messages.h"
#include "protocol/backend/player_data_messages.h"
#include "protocol/backend/social_messages.h"
#include "protocol/backend/title_messages.h"
