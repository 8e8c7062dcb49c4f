// What is shared between threads. These also run under ThreadSanitizer.
#include <barrier>
#include <thread>

#include "Fixture.h"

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

}  // namespace
}  // namespace KVX::DMO
