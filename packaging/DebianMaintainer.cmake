# Read by cpack as it makes the package (CPACK_PROJECT_CONFIG_FILE), so the Maintainer field is
# whoever packages it at that moment, taken as Debian's own tools take it: the name from
# DEBFULLNAME and the address from DEBEMAIL, which may also be "Name <address>" by itself. Unless
# both a name and an address come from there, the package keeps CPACK_PACKAGE_CONTACT, a
# placeholder that no mail reaches.
set(maintainer_address "$ENV{DEBEMAIL}")
set(maintainer_name "$ENV{DEBFULLNAME}")
if(maintainer_address MATCHES "^(.*[^ ]) *<([^>]+)>$")
  set(maintainer_address "${CMAKE_MATCH_2}")
  if(maintainer_name STREQUAL "")
    set(maintainer_name "${CMAKE_MATCH_1}")
  endif()
endif()
if(NOT maintainer_name STREQUAL "" AND NOT maintainer_address STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${maintainer_name} <${maintainer_address}>")
elseif(NOT "$ENV{DEBEMAIL}$ENV{DEBFULLNAME}" STREQUAL "")
  message(WARNING "DEBFULLNAME and DEBEMAIL give no whole name and address: the maintainer is ${CPACK_PACKAGE_CONTACT}")
endif()
