#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Runs tasks on worker threads and hands their results to one consumer in
// the order the tasks were submitted. At most `window` tasks are submitted
// and not yet consumed, so memory stays bounded however many tasks come.
// One thread submits, another consumes; the tasks share nothing. Each
// waiting side has its own condition, and a change wakes one waiter: with
// one condition for all, every task woke every idle worker.
template <typename Result>
class OrderedPool {
public:
    OrderedPool(int threads, std::size_t window) : window_(window)
    {
        for (int i = 0; i < threads; ++i)
            workers_.emplace_back([this] { work(); });
    }

    ~OrderedPool()
    {
        cancel();
        for (std::thread& worker : workers_)
            worker.join();
    }

    OrderedPool(const OrderedPool&) = delete;
    OrderedPool& operator=(const OrderedPool&) = delete;

    // Queues the task, first waiting while the window is full. Returns false,
    // queuing nothing, once the pool is cancelled.
    bool submit(std::function<Result()> task)
    {
        std::packaged_task<Result()> packaged(std::move(task));
        std::unique_lock lock(mutex_);
        spaceFreed_.wait(lock, [&] { return cancelled_ || results_.size() < window_; });
        if (cancelled_)
            return false;
        results_.push_back(packaged.get_future());
        tasks_.push_back(std::move(packaged));
        lock.unlock();
        taskQueued_.notify_one();
        resultQueued_.notify_one();
        return true;
    }

    // No more tasks will come.
    void finish()
    {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        resultQueued_.notify_all();
    }

    // Drops the tasks not yet started and ends submit()'s waiting.
    void cancel()
    {
        {
            const std::lock_guard lock(mutex_);
            cancelled_ = true;
            tasks_.clear();
        }
        taskQueued_.notify_all();
        spaceFreed_.notify_all();
        resultQueued_.notify_all();
    }

    // The next result in submission order, or nothing after finish() and the
    // last result. Calls `beforeWaiting` whenever it has to wait, so that the
    // consumer can pass on what it holds. Rethrows the exception of a task.
    std::optional<Result> next(const std::function<void()>& beforeWaiting)
    {
        std::unique_lock lock(mutex_);
        if (results_.empty() && !finished_) {
            lock.unlock();
            beforeWaiting();
            lock.lock();
        }
        resultQueued_.wait(lock, [&] { return !results_.empty() || finished_; });
        if (results_.empty())
            return std::nullopt;
        std::future<Result> result = std::move(results_.front());
        results_.pop_front();
        lock.unlock();
        spaceFreed_.notify_one();
        if (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            beforeWaiting();
        return result.get();
    }

private:
    void work()
    {
        for (;;) {
            std::packaged_task<Result()> task;
            {
                std::unique_lock lock(mutex_);
                taskQueued_.wait(lock, [&] { return cancelled_ || !tasks_.empty(); });
                if (tasks_.empty())
                    return;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    const std::size_t window_;
    std::mutex mutex_;
    std::condition_variable taskQueued_, spaceFreed_, resultQueued_;
    std::deque<std::packaged_task<Result()>> tasks_;
    std::deque<std::future<Result>> results_;
    bool finished_ = false, cancelled_ = false;
    std::vector<std::thread> workers_;
};
