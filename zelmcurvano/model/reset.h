#pragma once
// The whole program's globals at once: a fresh start (reset) and a scoped
// copy (Guard) of the model's structs and of every folder's State. The
// folders above the model hand their State in from their state.cpp
// (RegisteredState), as the model cannot include them.
#include "zelmcurvano/model/dataset.h"
#include "zelmcurvano/model/graphs.h"
#include "zelmcurvano/model/image.h"
#include "zelmcurvano/model/options.h"
#include "zelmcurvano/model/plotarea.h"
#include "zelmcurvano/model/progress.h"
#include "zelmcurvano/model/regsums.h"
#include "zelmcurvano/model/zoom.h"

#include <functional>
#include <string>
#include <vector>

namespace model {

// A folder's State as reset and Guard reach it.
struct StateEntry {
    std::string folder;                          // the folder whose state.h declares it
    std::function<void()> reset;                 // puts a fresh State in
    std::function<std::function<void()>()> save; // a copy, and what puts it back
};

// Every folder State handed in so far, in the order of the hand-ins.
const std::vector<StateEntry>& states();
void addstate(StateEntry e);

// Hands a folder's State in: one of these stands in each state.cpp.
template <class State, State& (*get)()> struct RegisteredState {
    explicit RegisteredState(const char* folder) {
        addstate({folder, [] { get() = State{}; },
                  [] { return std::function<void()>([copy = get()] { get() = copy; }); }});
    }
};

// Every struct of the model and every folder's State as a fresh start
// leaves them.
void reset();

// The structs the graph road shares, put back when it ends.
struct SharedGuard {
    DataSetGuard dataset;
    PlotAreaGuard plotarea;
    GraphsGuard graphs;
    OptionsGuard options;
    ZoomGuard zoom;
    ProgressGuard progress;
};

// Every struct of the model and every folder's State, put back when it ends.
class Guard {
  public:
    Guard();
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

  private:
    SharedGuard shared_;
    ImageGuard image_;
    RegSumsGuard regsums_;
    std::vector<std::function<void()>> putback_;
};

} // namespace model
