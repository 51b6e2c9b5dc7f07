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
//
// Each worker runs `work` with the pool, which takes tasks with take() and
// keeps each one's promise; it may hold several at once.
template <typename Task, typename Result>
class OrderedPool {
public:
    // A task as a worker takes it, with the promise of its result.
    struct Job {
        Task task;
        std::promise<Result> result;
    };

    OrderedPool(int threads, std::size_t window, const std::function<void(OrderedPool&)>& work) : window_(window)
    {
        for (int i = 0; i < threads; ++i)
            workers_.emplace_back([this, work] { work(*this); });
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
    bool submit(Task task)
    {
        Job job{std::move(task), {}};
        std::unique_lock lock(mutex_);
        spaceFreed_.wait(lock, [&] { return cancelled_ || results_.size() < window_; });
        if (cancelled_)
            return false;
        results_.push_back(job.result.get_future());
        tasks_.push_back(std::move(job));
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

    // For the workers: the next task, first waiting for one if `wait` is
    // set. None when none is queued and `wait` is not set, or once the pool
    // is cancelled.
    std::optional<Job> take(bool wait)
    {
        std::unique_lock lock(mutex_);
        if (wait)
            taskQueued_.wait(lock, [&] { return cancelled_ || !tasks_.empty(); });
        if (tasks_.empty())
            return std::nullopt;
        std::optional<Job> job(std::move(tasks_.front()));
        tasks_.pop_front();
        return job;
    }

private:
    const std::size_t window_;
    std::mutex mutex_;
    std::condition_variable taskQueued_, spaceFreed_, resultQueued_;
    std::deque<Job> tasks_;
    std::deque<std::future<Result>> results_;
    bool finished_ = false, cancelled_ = false;
    std::vector<std::thread> workers_;
};
