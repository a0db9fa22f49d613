/*
 * Each object saves the previous owner and puts it back, so lifetimes must nest.
 */
#include "toolkit/BoxOwnership.h"

namespace toolkit {
namespace {

Form* owner = nullptr;

}  // namespace

BoxOwnership::BoxOwnership(Form& form) : previous_(owner)
{
    owner = &form;
}

BoxOwnership::~BoxOwnership()
{
    owner = previous_;
}

Form* BoxOwnership::Owner()
{
    return owner;
}

}  // namespace toolkit
