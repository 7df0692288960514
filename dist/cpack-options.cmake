# Read by cpack before it builds a package.
if(NOT CPACK_PACKAGE_CONTACT)
    message(FATAL_ERROR
            "No package maintainer is set, and a Debian package must name one. Configure with "
            "-DHALVERN_PACKAGE_MAINTAINER=\"Full Name <name@your.domain>\" (whoever builds and "
            "ships the package), build again and rerun cpack.")
endif()
