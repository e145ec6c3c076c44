#include "ParticipantFixture.h"

#include "support/Captions.h"

namespace vorna {
namespace {

using ParticipantLayout = test::ParticipantFixture;

// The window left with "Sair" and opened again looks as it did the first
// time, and every caption reads whole, clear of the boxes.
TEST_F(ParticipantLayout, EveryOpeningLooksLikeTheFirstWithEveryCaptionWhole)
{
    test::expectOpeningsAlikeWithCaptionsWhole([this] { return &open(); },
                                               [this] { test::click(button("Command3D5")); });
}

}  // namespace
}  // namespace vorna
