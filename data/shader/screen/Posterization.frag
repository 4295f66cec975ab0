// Each channel cut to Divs levels (one level at least).
uniform sampler2D OrigPic;
uniform float Divs;
void main() {
    vec3 c = texture2D(OrigPic, gl_TexCoord[0].st).rgb;
    float n = max(Divs, 1.0);
    gl_FragColor = vec4(min(floor(c * n) / (n - 1.0 + step(n, 1.0)), vec3(1.0)), 1.0);
}
