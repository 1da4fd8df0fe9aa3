#pragma once
// The States of named folders, kept for a test and put back after it. They
// are reached through the list each folder hands its State in to, so that a
// low folder's fixture can clear what a higher folder keeps without
// including it.
#include "zelmcurvano/model/reset.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

class FolderStates {
  public:
    explicit FolderStates(std::initializer_list<const char*> folders) {
        for (const char* folder : folders) {
            bool found = false;
            for (const model::StateEntry& e : model::states())
                if (e.folder == folder) {
                    putback_.push_back(e.save());
                    resets_.push_back(e.reset);
                    found = true;
                }
            if (!found) ADD_FAILURE() << "no folder State named " << folder;
        }
    }
    ~FolderStates() {
        for (auto it = putback_.rbegin(); it != putback_.rend(); ++it) (*it)();
    }
    FolderStates(const FolderStates&) = delete;
    FolderStates& operator=(const FolderStates&) = delete;

    // A fresh State in each of the folders.
    void reset() const {
        for (const auto& r : resets_) r();
    }

  private:
    std::vector<std::function<void()>> resets_;
    std::vector<std::function<void()>> putback_;
};

} // namespace testsupport
