// The small pictures of the account rows, drawn here: a plain account, a
// first-order account with subaccounts, and an account with analytic
// subaccounts.
#pragma once

#include "accounts/plan.h"

#include <QIcon>

QIcon PlanRowIcon(PlanIcon kind);
