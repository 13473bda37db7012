// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/panel/RequestRunner.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace kivo {

class FrontThread;

// The owner of the line: runs each request on a thread of its own, so the front end's thread
// never waits for the device and never spins a loop inside an exchange. Inside a request
// everything is synchronous, as the exchanges are written; the front end learns of its end
// on its own thread. A request that ends the program is unwound and its status handed over.
class LineOwner final : public RequestRunner {
public:
    explicit LineOwner(FrontThread& front);
    // Waits for the request under way; one handed over but not started is dropped.
    ~LineOwner() override;
    LineOwner(const LineOwner&) = delete;
    LineOwner& operator=(const LineOwner&) = delete;

    bool run(Work work, Done done) override;
    bool busy() const override;
    bool onOwnerThread() const override;
    void finish() override;

private:
    struct Request {
        Work work;
        Done done;
    };
    // What the owner's thread and the front end's posted ends both reach, so an end posted
    // before the owner went away still finds it.
    struct Shared {
        std::mutex mutex;
        bool busy = false;
    };

    void serve();
    void perform(Request request);

    FrontThread& front_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::condition_variable wake_;
    std::optional<Request> next_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace kivo
