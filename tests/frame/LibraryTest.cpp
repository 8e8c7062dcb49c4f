#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <thread>

#include "Fixture.h"
#include "Library.h"
#include "Loader.h"
#include "Publisher.h"

namespace KVX::DMO {
namespace {

using Services::TypeRegistry::TypeRegistryException;
using Util::SystemUtils::FileNoAccessException;

std::vector<std::size_t> registrations() {
  std::vector<std::size_t> counts;
  for (const char* name :
       {"KVX.DMO.DependencyManagerException", "KVX.DMO.DMOException", "KVX.Util.SystemUtils.FileNoAccessException",
        "KVX.Util.SystemUtils.IncompatiblePathsException", "KVX.Services.TypeRegistry.TypeRegistryException"})
    counts.push_back(KVXException_24::countCreators(name));
  return counts;
}

TEST(Library, AnswersItsInformationKeysExactly) {
  const Library library(TELVOR_LIBRARY);
  const auto information = library.function<std::string(std::string)>("KVX_Comp_Info");
  const std::pair<const char*, const char*> answers[]{
      {"VersionNumbers", "10,0,24,8"},
      {"BuildDate", "04/16/2020"},
      {"BuildTime", "11:06:24"},
      {"KernelMajorVersion", "24"},
      {"KernelMinorVersion", "8"},
      {"Platform", "win32"},
      {"Name", "KVX.DMO.Telvor"},
      {"MajorVersion", "10"},
      {"MinorVersion", "0"},
      {"BuildNumber", "0"},
      {"?",
       "BuildDate,BuildTime,KernelMajorVersion,KernelMinorVersion,Platform,Name,MajorVersion,MinorVersion,BuildNumber"},
      {"name", ""},
      {"Name ", ""},
      {"??", ""},
      {"", ""}};
  for (const auto& [key, value] : answers) EXPECT_EQ(information(key), value) << key;

  const KVXSequence<std::string> original{"a", "b", "c"};
  KVXSequence<std::string> table = original;
  library.function<void(KVXSequence<std::string>&)>("KVX_Get_ServiceVersionTable")(table);
  EXPECT_THAT(table, IsEmpty());
  EXPECT_EQ(original.size(), 3U);
}

TEST(Library, LoadsAndUnloadsAHundredTimesAndLeavesNothing) {
  for (int round = 0; round < 100; ++round) {
    {
      const Workbench bench;
      ASSERT_THAT(registrations(), ElementsAre(13, 9, 13, 13, 1));
      const AssemblyPtr frame = bench.assembly(u"Frame");
      Workbench::enter(bench.repOf(frame), addMeshedPart(bench.model, u"Bolt", {idRange(1, 9)}));
      bench.dataIn(frame)->addInstanceGUIDs(frame->getGUID());
      KVXSequence<KVXTypeCode_24_8> types;
      borrow<KVXITypeProviderInterface>(frame).getTypes(types);
      EXPECT_EQ(codeOf([&] { frame->getAssemblyRep(u"Missing"); }), kNotFound);
    }
    ASSERT_FALSE(isLoaded(TELVOR_LIBRARY));
    ASSERT_THAT(registrations(), testing::Each(0));
  }
}

TEST(Library, StaysLoadedWhileAClientHoldsAnObject) {
  std::optional<Workbench> bench(std::in_place);
  AssemblyPtr frame = bench->assembly(u"Frame");
  ComputationalDataPtr data = bench->dataIn(frame);
  data->setCopyFlags({1, 2});
  const Int32Array flags = data->getCopyFlags();
  data.reset();
  bench.reset();

  EXPECT_TRUE(isLoaded(TELVOR_LIBRARY));
  EXPECT_EQ(codeOf([&] { frame->getAllInstances(); }), kObjectDeleted);
  frame.reset();
  EXPECT_FALSE(isLoaded(TELVOR_LIBRARY));
  EXPECT_THAT(flags, ElementsAre(1, 2));
}

TEST(Library, WithoutAnObjectFactoryItRaisesAndLeavesNothingBehind) {
  {
    auto* publisher = new Publisher(TELVOR_LIBRARY);
    const PublisherPtr holder(publisher);
    EXPECT_THAT(errorOf([&] { publisher->startComponent(); }),
                HasSubstr("Cast from interface KVX.KVXIService to KVX.DMO.IDMOObjectFactory failed."));
    publisher->shutDown();
  }
  EXPECT_FALSE(isLoaded(TELVOR_LIBRARY));
}

// A library that these leave loaded stays so for the rest of the process, so they come after the tests that see it
// unloaded.
TEST(Library, AnExceptionDroppedOnAnotherThreadKeepsItsLibraryForLife) {
  {
    const Workbench bench;
    std::exception_ptr thrown;
    try {
      bench.root->getAssemblyRep(u"Missing");
    } catch (...) {
      thrown = std::current_exception();
    }
    // That thread may still be returning into the library's code when the host goes.
    std::jthread([&] { thrown = nullptr; }).join();
  }
  EXPECT_TRUE(isLoaded(TELVOR_LIBRARY));
}

TEST(Library, AnExceptionMayOutliveItsHost) {
  EXPECT_THAT(errorOf([] { Workbench().root->getAssemblyRep(u"Missing"); }),
              HasSubstr("no representation named Missing"));
  { const Host later(TELVOR_LIBRARY); }
  EXPECT_TRUE(isLoaded(TELVOR_LIBRARY));
}

TEST(Library, AnExceptionKeepsItsLibraryForLifeOnAnyThread) {
  using Read = std::function<std::string()>;
  const auto raise = [](const Workbench& bench) { bench.root->getAssemblyRep(u"Missing"); };
  // Each way raises in a host of its own, keeps the exception beyond that host, and gives a way to read it.
  const std::pair<const char*, std::function<Read()>> ways[]{
      {"the current exception",
       [&] {
         std::exception_ptr kept;
         {
           const Workbench bench;
           try {
             raise(bench);
           } catch (...) {
             kept = std::current_exception();
           }
         }
         return Read([kept] { return errorOf([&] { std::rethrow_exception(kept); }); });
       }},
      {"a clone",
       [&] {
         std::shared_ptr<const KVXException_24> clone;
         {
           const Workbench bench;
           try {
             raise(bench);
           } catch (const KVXException_24& error) {
             clone.reset(error.clone());
           }
         }
         return Read([clone] { return clone->what(); });
       }},
      {"a job's, after another job has had a host",
       [&] {
         std::shared_future<void> job = std::async(std::launch::async, [&] { raise(Workbench()); }).share();
         job.wait();
         std::async(std::launch::async, [] { const Workbench other; }).get();
         return Read([job] { return errorOf([&] { job.get(); }); });
       }},
  };
  for (const auto& [way, keep] : ways) {
    Read read = keep();
    EXPECT_TRUE(isLoaded(TELVOR_LIBRARY)) << way;
    EXPECT_THAT(read(), HasSubstr("no representation named Missing")) << way;
    read = nullptr;
    { const Host later(TELVOR_LIBRARY); }
    EXPECT_TRUE(isLoaded(TELVOR_LIBRARY)) << way;
  }
}

TEST(Library, EachWayOfFailingToStartHasItsOwnError) {
  const TemporaryFile text("not a library");
  const struct {
    std::string path;
    std::int32_t code;
    const char* text;
  } cases[]{
      {"missing/libTelvor.so", kLibraryMissing, "There is no library at missing/libTelvor.so"},
      {toUtf8(text.name()), kLibraryNotLoadable, "cannot be loaded"},
      {LIBRARY_WITHOUT_EXPORTS, kExportMissing, "does not export KVX_Comp_Init"},
      {LIBRARY_REFUSING_TO_START, kInitialisationFailed, "KVX_Comp_Init returned 7"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(codeOf([&] { Host(std::filesystem::path(each.path)); }), each.code);
    EXPECT_THAT(errorOf([&] { Host(std::filesystem::path(each.path)); }), HasSubstr(each.text));
  }
}

TEST(Exceptions, TheFrameworkRecreatesClonesAndThrowsThemByName) {
  const Library library(TELVOR_LIBRARY);
  KVXException_24* made = KVXException_24::createByName("KVX.DMO.DMOException");
  EXPECT_EQ(made->getTypeCode(), getCachedTypeCode_24_8("KVX.DMO.DMOException", false));
  EXPECT_EQ(dynamic_cast<DMOException&>(*made).getCode(), 0);
  dynamic_cast<DMOException&>(*made).setData(5);
  made->setText("five");
  KVXException_24* copy = made->clone();
  EXPECT_EQ(codeOf([&] { made->throwit("Test"); }), 5);
  EXPECT_EQ(errorOf([&] { copy->throwit("Test"); }), "five");

  FileNoAccessException file(false);
  file.setData(u"a.db");
  const std::unique_ptr<KVXException_24> fileCopy(file.clone());
  file.setData(u"b.db");
  EXPECT_EQ(dynamic_cast<FileNoAccessException&>(*fileCopy).getData(), u"a.db");

  TypeRegistryException registry(false);
  registry.setData({3, "unknown type"});
  const std::unique_ptr<KVXException_24> registryCopy(registry.clone());
  EXPECT_EQ(dynamic_cast<TypeRegistryException&>(*registryCopy).getData().toString(0, 1), "Error 3: unknown type");
}

}  // namespace
}  // namespace KVX::DMO
