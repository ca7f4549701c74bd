# The start both jalv checks share; sourced after each has set test_name,
# bundle_dir and the tools it needs. Defines fail, and lv2_path: the folder
# that holds the bundle, which LV2 hosts search.

fail() {
    echo "$test_name: FAIL: $*" >&2
    exit 1
}

for tool in "${required_tools[@]}"; do
    command -v "$tool" >/dev/null 2>&1 \
        || fail "'$tool' is not installed; run tools/install-deps.sh"
done

[ -f "$bundle_dir/manifest.ttl" ] || fail "no LV2 bundle (manifest.ttl) in $bundle_dir; build the Ferrawn_LV2 target first"
lv2_path=$(cd "$bundle_dir/.." && pwd) || fail "cannot enter the folder holding $bundle_dir"
