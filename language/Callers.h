#pragma once

#include "Verbaris/Verbaris.h"

// Who may call the component: its control is a widget and its methods touch widgets, so only
// the thread of a QApplication may.
namespace verbaris {

// S_OK on the application's own thread; CO_E_NOTINITIALIZED without an application,
// RPC_E_WRONG_THREAD on any other thread.
HRESULT OnApplicationThread();
// The same, and CO_E_NOTINITIALIZED too when the application is no QApplication, which
// widgets need.
HRESULT WidgetsCanBeMade();

} // namespace verbaris
