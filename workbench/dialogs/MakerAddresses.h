#pragma once

#include <QString>

// The maker's addresses, from the build's settings ZER_SUPPORT_MAIL, ZER_MAKER_WEB and
// ZER_FAMILY_WEB: the support mail, the maker's home page and the product family's.
QString SupportMailAddress();
QString MakerWebAddress();
QString FamilyWebAddress();
