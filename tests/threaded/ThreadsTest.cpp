// What is shared between threads. These also run under ThreadSanitizer.
#include <barrier>
#include <chrono>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "Fixture.h"
#include "Loader.h"

namespace KVX::DMO {
namespace {

constexpr int kThreads = 4;

/// Runs `work` on several threads, which wait for each other where it calls its argument.
void together(const std::function<void(const std::function<void()>&)>& work) {
  std::barrier meeting(kThreads);
  std::vector<std::jthread> threads;
  threads.reserve(kThreads);
  for (int i = 0; i < kThreads; ++i) threads.emplace_back([&] { work([&] { meeting.arrive_and_wait(); }); });
}

TEST(Threads, SeparateHostsFillTheLibrarysCachesAtOnce) {
  const Host keepsTheLibraryLoaded(TELVOR_LIBRARY);
  together([](const auto& meet) {
    const Workbench bench;
    const ComputationalDataPtr data = bench.dataIn(bench.root);
    meet();
    data->setPartName(u"Frame");
    meet();
    KVXSequence<KVXTypeCode_24_8> types;
    borrow<KVXITypeProviderInterface>(data).getTypes(types);
    EXPECT_EQ(data->getPartName(), u"Frame");
    EXPECT_EQ(types[0], typeCodeOf<IDMOAssemblyInterface>());
  });
}

TEST(Threads, CopiesOfOneSequenceAreWrittenToSeparately) {
  const Workbench bench;
  const IDMOObjectSequence shared{bench.root, bench.model};
  together([&](const auto& meet) {
    meet();
    for (int round = 0; round < 1000; ++round) {
      IDMOObjectSequence copy = shared;
      IDMOObjectSequence fresh;
      fresh.push_back(copy[0]);
      copy.append(fresh);
      EXPECT_EQ(copy.size(), 3U);
    }
  });
  EXPECT_EQ(shared.size(), 2U);
}

TEST(Threads, TheScopedLockLetsThreadsTakeTurnsOnOneModel) {
  const Workbench bench;
  const AssemblyPtr frame = bench.assembly(u"Frame");
  const PartPtr bolt = bench.part(u"Bolt");
  together([&](const auto& meet) {
    meet();
    for (int round = 0; round < 50; ++round) {
      ScopedLock lock;
      ignore(frame->getCoreObject()->getScopedLock(LockMode::Exclusive, lock));
      Workbench::place(frame, bolt);
      frame->removeInstance(Workbench::place(frame, bolt));
    }
  });
  EXPECT_EQ(frame->getParts(0).size(), kThreads * 50U);
}

/// A new reference to the model's scoped lock, which waits while another holder has it.
ScopedLock modelLockOf(const PersistentObject& model) {
  ScopedLock lock;
  ignore(model->getScopedLock(LockMode::Exclusive, lock));
  return lock;
}

TEST(Threads, AModelStaysLockedUntilTheLastReferenceToItsLockGoes) {
  using namespace std::chrono_literals;
  const Workbench bench;
  const auto take = [stored = bench.model->getCoreObject()] { return modelLockOf(stored); };
  ScopedLock first = take();
  ScopedLock again = take();
  ScopedLock copy = first;
  std::future<void> other = std::async(std::launch::async, [&] { const ScopedLock waits = take(); });

  first.reset();
  again.reset();
  EXPECT_EQ(other.wait_for(100ms), std::future_status::timeout);
  copy.reset();
  EXPECT_EQ(other.wait_for(60s), std::future_status::ready);
}

TEST(Threads, AScopedLockIsLetGoOnWhicheverThreadItsLastReferenceGoes) {
  using namespace std::chrono_literals;
  const Workbench bench;
  const auto take = [stored = bench.model->getCoreObject()] { return modelLockOf(stored); };
  const auto dropElsewhere = [](ScopedLock lock) { std::jthread([dropped = std::move(lock)] {}).join(); };

  ScopedLock taken = take();
  dropElsewhere(ScopedLock(taken));
  std::future<void> waiting = std::async(std::launch::async, [&] { const ScopedLock turn = take(); });
  EXPECT_EQ(waiting.wait_for(100ms), std::future_status::timeout);
  dropElsewhere(take());
  EXPECT_EQ(waiting.wait_for(100ms), std::future_status::timeout);

  dropElsewhere(std::move(taken));
  EXPECT_EQ(waiting.wait_for(60s), std::future_status::ready);
  EXPECT_TRUE(take());
}

// Each thread makes and destroys hosts of its own and keeps each host's exception beyond it, to read it, to read a
// clone of it, to hand a clone to another thread that reads and drops it, or to drop it unread. Threads that share one
// processor are preempted anywhere, also while an exception is going.
TEST(Threads, ExceptionsOutliveTheirHostsOnAnyThread) {
  using namespace std::chrono_literals;
  using Kept = std::unique_ptr<const KVXException_24>;
  const auto cloneOf = [](const std::exception_ptr& thrown) {
    try {
      std::rethrow_exception(thrown);
    } catch (const KVXException_24& error) {
      return Kept(error.clone());
    }
  };
  const auto expectRead = [](const std::string& text) {
    EXPECT_THAT(text, HasSubstr("no representation named Missing"));
  };
  const std::function<void(const std::exception_ptr&)> ways[]{
      [&](const auto& thrown) { expectRead(errorOf([&] { std::rethrow_exception(thrown); })); },
      [&](const auto& thrown) { expectRead(cloneOf(thrown)->what()); },
      [&](const auto& thrown) {
        Kept clone = cloneOf(thrown);
        std::jthread([&] { expectRead(Kept(std::move(clone))->what()); }).join();
      },
      [](const auto&) {},
  };
  const struct {
    int threads;
    bool oneProcessor;
  } cases[]{{4, false}, {2, true}};
  for (const auto& [threads, oneProcessor] : cases) {
    const auto until = std::chrono::steady_clock::now() + 2s;
    std::vector<std::jthread> running;
    for (int i = 0; i < threads; ++i) {
      running.emplace_back([&] {
        if (oneProcessor) {
          ASSERT_TRUE(keepToOneProcessor());
        }
        for (std::size_t round = 0; std::chrono::steady_clock::now() < until; ++round) {
          std::exception_ptr thrown;
          try {
            Workbench().root->getAssemblyRep(u"Missing");
          } catch (...) {
            thrown = std::current_exception();
          }
          ways[round % std::size(ways)](thrown);
        }
      });
    }
  }
  // Whatever the hosts left loaded is loaded once.
  EXPECT_EQ(openings(TELVOR_LIBRARY), 1);
}

}  // namespace
}  // namespace KVX::DMO
