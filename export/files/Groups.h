#pragma once

#include "export/ExportRun.h"

// Each group of SAGRES files hands out the writers of the numbers it owns
// (nullptr for the others).
namespace files {
FileWriter planningWriter(int number);         // 1-6
FileWriter bankBudgetWriter(int number);       // 7-14
FileWriter expenditureWriter(int number);      // 15-20, 26-29
FileWriter revenueWriter(int number);          // 21-25, 30-34
FileWriter worksProcurementWriter(int number); // 35-44
} // namespace files
