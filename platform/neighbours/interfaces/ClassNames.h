#pragma once

#include "StringUtility.h"

/// The classes of other components, as `getTypeName` and the object factory name them.
namespace KVX::DMO::ClassName {

inline const UnicodeString kApplyAssemblyLoad = u"StudyManager::ApplyAssemblyLoad";
inline const UnicodeString kComputationalPartRep = u"CompPart::ComputationalPartRep";
inline const UnicodeString kConnectionContainer = u"Connections::ConnectionContainer";
inline const UnicodeString kDiscreteTieContainer = u"Interactions::DiscreteTieContainer";
inline const UnicodeString kFEPartRep = u"CompPart::FEPartRep";
inline const UnicodeString kGeomBody = u"Part::GeomBody";
inline const UnicodeString kGeomTieConnectorRep = u"Interactions::GeomTieConnectorRep";
inline const UnicodeString kGlueRep = u"Interactions::GlueRep";
inline const UnicodeString kJointRep = u"Interactions::JointRep";
inline const UnicodeString kModelConstraintEvent = u"StudyManager::ModelConstraintEvent";
inline const UnicodeString kModelLoadEvent = u"StudyManager::ModelLoadEvent";
inline const UnicodeString kNonStructuralMassContainer = u"Part::NonStructuralMassContainer";
inline const UnicodeString kPart = u"Part::Part";
inline const UnicodeString kPlane = u"Regions::Plane";
inline const UnicodeString kPointSensor = u"Part::PointSensor";
inline const UnicodeString kValidationContainer = u"Validation::ValidationContainer";

}  // namespace KVX::DMO::ClassName
