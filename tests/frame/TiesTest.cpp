#include <set>

#include "Fixture.h"
#include "KVXServiceAccess.h"

namespace KVX::DMO {
namespace {

struct Ties : OnHost {
  /// One tie of each of the twelve classes, with the class's name.
  std::vector<std::pair<std::string, KVXIService>> all() {
    const AssemblyPtr frame = assembly(u"Frame");
    const InstancePtr moved = place(frame, part(u"Bolt"))->moveToRootAssembly();
    std::vector<std::pair<std::string, KVXIService>> ties{{"Telvor", host.service()},
                                                          {"InstanceChangeEntry", moved->getChanges(0, ~0ULL).at(0)}};
    for (const ObjectPtr& object :
         IDMOObjectSequence{frame, moved, repOf(frame), dataIn(frame), computationalRepIn(frame)}) {
      const std::string className = toUtf8(object->getTypeName());
      ties.emplace_back(className.substr(className.rfind(':') + 1), object);
      ties.emplace_back(ties.back().first + "Manager", object->getManager());
    }
    return ties;
  }

  static KVXSequence<KVXTypeCode_24_8> typesOf(const KVXIService& tie, KVXSequence<KVXTypeCode_24_8> types = {}) {
    borrow<KVXITypeProviderInterface>(tie).getTypes(types);
    return types;
  }
};

TEST_F(Ties, EveryPartOfATieAnswersForTheWhole) {
  for (const auto& [name, tie] : all()) {
    const auto information = requiredCast<KVXIServiceInfoInterface>(tie);
    auto& access = borrow<KVXIServiceAccess>(information);
    EXPECT_EQ(information->getImplementationName(), "KVX.DMO.Telvor:" + name);
    EXPECT_EQ(information->getInstanceID(), tie->getInstanceID());
    EXPECT_EQ(typesOf(information), typesOf(host.service()));
    EXPECT_FALSE(implements<IDMOPartInterface>(tie));

    void* implementation = nullptr;
    EXPECT_EQ(tie->getInterface(kImplementationId, &implementation), kInterfaceFound);
    EXPECT_EQ(implementation, access.getImplementationObject());

    std::string value;
    EXPECT_FALSE(information->getComponentName(value).failed());
    EXPECT_EQ(value, "KVX.DMO.Telvor");
    EXPECT_FALSE(information->getBuildInfo("unknown", value).failed());
    EXPECT_EQ(value, "");
  }
}

TEST_F(Ties, EachPublishesItsOwnChainOfInterfaces) {
  const ComputationalRepPtr rep = computationalRepIn(root);
  EXPECT_EQ(requiredCast<IObjectRepairInterface>(rep), rep);
  EXPECT_TRUE(borrow<IDMOObjectOperationInterface>(rep).updateBlobReferences());
  EXPECT_FALSE(implements<IDMOCoreObjectInterface>(rep));
  EXPECT_FALSE(implements<IDMOObjectOperationInterface>(dataIn(root)));
  EXPECT_FALSE(implements<IDMODynamicObjectInterface>(root));

  EXPECT_TRUE(root->isCoreObject() && !root->isDynamicObject());
  EXPECT_TRUE(rep->isCoreObject() && rep->isDynamicObject());
  EXPECT_FALSE(dataIn(root)->isCoreObject());
}

TEST_F(Ties, TheTypeListHasItsRunsInPlace) {
  const KVXSequence<KVXTypeCode_24_8> longer(std::vector<KVXTypeCode_24_8>(300));
  const auto types = typesOf(root, longer);
  ASSERT_EQ(types.size(), 237U);
  EXPECT_FALSE(longer[0].isValid());

  std::set<KVXUUID> distinct;
  for (const KVXTypeCode_24_8& type : types) distinct.insert(type.getId());
  EXPECT_EQ(distinct.size(), 57U);
  for (const std::size_t i : {0U, 17U, 19U}) EXPECT_EQ(types[i], typeCodeOf<IDMOAssemblyInterface>());
  for (const std::size_t i : {83U, 96U}) EXPECT_EQ(types[i], typeCodeOf<IDMOObjectInterface>());
  for (const std::size_t i : {15U, 196U, 211U}) EXPECT_EQ(types[i], getTC_KVX_KVXIService_24_8());
  EXPECT_EQ(types[228], getTC_KVX_KVXUStringSequence_24_8());
}

TEST_F(Ties, TheServiceHoldsFiveManagersAndTheFactoryMakesNewOnes) {
  EXPECT_THAT(host.service()->getAdaptedTypes(),
              ElementsAre(u"Assembly::Assembly", u"Assembly::AssemblyRep", u"CompPart::ComputationalAssemblyData",
                          u"CompPart::ComputationalAssemblyRep", u"Assembly::Instance"));
  EXPECT_EQ(host.service()->getManager(u"Simulation.Assembly"), root->getManager());
  EXPECT_EQ(host.service()->getManager(u"Part::Part"), part(u"Bolt")->getManager());
  EXPECT_THAT(errorOf([&] { host.service()->getManager(u"Unknown"); }), HasSubstr("no manager"));

  const ServiceFactoryPtr factory = borrow<KVXIServiceAccess>(root).getKVXIServiceFactory();
  auto& base = static_cast<KVXFactory_24_8&>(*factory);
  EXPECT_EQ(factory->getImplementationName(), "KVX.DMO.Telvor:TelvorFactory");
  EXPECT_EQ(base.getVersionInfo("MajorVersion") + "." + base.getVersionInfo("MinorVersion") +
                base.getVersionInfo("BuildNumber"),
            "10.0");
  EXPECT_EQ(factory->checkServiceUnpublish().getCode(), kServiceInUse);
  EXPECT_NE(ObjectServicePtr(factory->getServiceInstance())->getManager(u"Assembly::Assembly"), root->getManager());
}

TEST_F(Ties, ARequestForAServiceCarriesTheServiceTable) {
  struct Recorder final : ServiceObject<"Test:Recorder", KVXIServiceProviderInterface> {
    KVXIService getService(const std::string&, const std::string& option) override {
      options.push_back(option);
      return {};
    }
    Lines options;
  };
  auto* recorder = new Recorder;
  auto& access = borrow<KVXIServiceAccess>(root);
  access.addNewProvider(ProviderPtr(recorder));

  KVXResult_24_8 result;
  access.getService("Other", "");
  access.getService("Other", "a=b", result);
  access.getService("Other", result);
  EXPECT_THAT(recorder->options, ElementsAre("#=KVX_DMO_Telvor_10_0_ServiceTable",
                                             "a=b,serviceTable=KVX_DMO_Telvor_10_0_ServiceTable", ""));
  EXPECT_EQ(result.getCode(), kNoSuchService);
}

class INote : public Extends<KVXIServiceInterface, "Test.INote"> {
 public:
  std::string context;
};

TEST_F(Ties, AnObjectTakesExtensionsFromItsManager) {
  struct Notes final : ServiceObject<"Test:Notes", IDMOExtensionFactoryInterface> {
    KVXIService createExtension(const KVXIService&, const std::string& context) override {
      auto* note = new ServiceObject<"Test:Note", INote>;
      note->context = context;
      return KVXIService(note);
    }
  };
  root->getManager()->registerExtensionFactory(ExtensionFactoryPtr(new Notes), u"Notes", {INote::kId});
  borrow<KVXIServiceAccess>(root).setAggregationContext("review");

  EXPECT_EQ(requiredCast<INote>(root)->context, "review");
  EXPECT_EQ(requiredCast<INote>(root), requiredCast<INote>(root));
  EXPECT_FALSE(implements<INote>(root->getManager()));
  root->getManager()->removeExtensionFactory({INote::kId});
  EXPECT_FALSE(implements<INote>(assembly(u"Later")));
}

TEST_F(Ties, AWrapperLivesUntilItsObjectIsDeleted) {
  const auto weak = borrow<KVXIWeakReferenceSupportInterface>(assembly(u"Frame")).getWeakReference();
  ASSERT_TRUE(weak->lock());
  erase(ObjectPtr(weak->lock()));
  EXPECT_FALSE(weak->lock());
}

}  // namespace
}  // namespace KVX::DMO
