#!/usr/bin/env bash
# The Debian package's maintainer is the packager's, as Debian's tools take it from DEBFULLNAME
# and DEBEMAIL, and the placeholder contact when they give no whole name and address.
# Usage: deb_maintainer_test.sh PACKAGING_DIR
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# What cpack does with the file: the contact is the maintainer unless the file names another.
cat > "$work/maintainer.cmake" <<CMAKE
set(CPACK_PACKAGE_CONTACT "Placeholder <packager@example.invalid>")
include($1/DebianMaintainer.cmake)
if(NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "\${CPACK_PACKAGE_CONTACT}")
endif()
message(STATUS "\${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
CMAKE
failed=0
# DEBFULLNAME|DEBEMAIL|maintainer
while IFS='|' read -r name email expected; do
  got=$(env DEBFULLNAME="$name" DEBEMAIL="$email" cmake -P "$work/maintainer.cmake" 2>/dev/null | sed 's/^-- //')
  if [ "$got" != "$expected" ]; then
    echo "FAIL: DEBFULLNAME='$name' DEBEMAIL='$email' gave '$got', not '$expected'"
    failed=1
  fi
done <<'CASES'
||Placeholder <packager@example.invalid>
Aki Sato|aki@example.org|Aki Sato <aki@example.org>
|Aki Sato <aki@example.org>|Aki Sato <aki@example.org>
Aki|Aki Sato <aki@example.org>|Aki <aki@example.org>
Aki Sato||Placeholder <packager@example.invalid>
|aki@example.org|Placeholder <packager@example.invalid>
CASES
[ $failed = 0 ] && echo "the maintainer follows DEBFULLNAME and DEBEMAIL"
exit $failed
